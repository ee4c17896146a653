#pragma once
// Keyboard and controller play on the board: a column cursor drawn over the level, moved a column at a
// time. Selecting puts a finger down at the cursor's column through the touch dispatcher; while it holds a
// lifted group the cursor drags it along, and selecting again lets go, so lifting and dropping keep the one
// touch path whatever the player holds.
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

namespace app {

class ColumnCursor {
 public:
  ColumnCursor();
  // Shows the cursor and moves it by `step` columns, staying on the board.
  void steer(int step);
  // Lifts at the cursor's column (the finger stays down, holding the group), lets a held group go under
  // the cursor's column, or drops a group left lifted there.
  void select();
  // The player went back to the mouse or a finger.
  void hide();
  // A window over the board: the cursor is not drawn, and keeps its column and what it holds.
  void setCovered(bool covered) { covered_ = covered; }
  // The player has called the cursor up with a key or a controller and not touched the screen since.
  bool isWanted() const { return shown_; }
  // Keeps the drawing over the board of the running level, and off every other scene.
  void update();
  int column() const { return column_; }
  bool isShown() const { return shown_ && !covered_ && node_->getParent() != nullptr; }

 private:
  eng::Vec2 touchPoint() const;
  void touch(eng::TouchPhase phase);
  void letGo();
  eng::RefPtr<eng::Node> node_;
  int column_ = 0;
  bool shown_ = false;
  bool covered_ = false;
  bool holding_ = false;  // our finger is down and carries the lifted group
};

}  // namespace app
