#pragma once
// Keyboard and controller play on the board: a column cursor drawn over the level, moved a column at a
// time; selecting taps the board at the cursor's column through the touch dispatcher, as a finger would,
// so lifting and dropping keep one path whatever the player holds.
#include "engine/Node.h"
#include "engine/Ref.h"

namespace app {

class ColumnCursor {
 public:
  ColumnCursor();
  // Shows the cursor and moves it by `step` columns, staying on the board.
  void steer(int step);
  // A tap at the cursor's column: lifts there, or drops the lifted group under it.
  void select();
  // The player went back to the mouse or a finger.
  void hide();
  // Keeps the drawing over the board of the running level, and off every other scene.
  void update();
  int column() const { return column_; }
  bool isShown() const { return shown_ && node_->getParent() != nullptr; }

 private:
  static bool levelRuns();
  eng::RefPtr<eng::Node> node_;
  int column_ = 0;
  bool shown_ = false;
};

}  // namespace app
