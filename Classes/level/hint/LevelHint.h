#pragma once
// The hint for a stuck player: an idle clock that runs while the stage allows it, and once it passes
// kHintDelay on a settled board, the move the chooser picks shown as a glow over the run to lift and a
// ghost of it where it would land, pulsing until the next touch. It learns the board and the level's
// state only through HintStage.
#include <array>
#include <string>

#include "board/Board.h"
#include "board/LookAhead.h"
#include "engine/Types.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// What the hint asks of the level it stands in.
class HintStage {
 public:
  virtual ~HintStage() = default;
  // Hints are on, play runs, and no lesson or window is up.
  virtual bool hintMayCount() const = 0;
  // Nothing in flight, lifted, breaking or moving.
  virtual bool boardSettled() const = 0;
  virtual Board boardValue() const = 0;
  virtual GoalsLeft openGoals() const = 0;
  // The records of a column, holes included.
  virtual int columnHeight(int column) const = 0;
  // Where a mark over the cell (column, row) stands in the marks' parent.
  virtual eng::Vec2 markPosition(int column, int row) const = 0;
  // The atlas frames of a kind's glow and of its brick ("" for a kind without one).
  virtual std::string glowPicture(int kind) const = 0;
  virtual std::string brickPicture(int kind) const = 0;
};

class LevelHint {
 public:
  static constexpr float kHintDelay = 8;
  // A glow over each brick of the run to lift, and the run's ghost (the last) where it would land.
  using Marks = std::array<eng::Sprite*, Board::kCapacity + 1>;

  explicit LevelHint(HintStage& stage);

  // The marks are made once, hidden, into `parent`, whether hints are on or not.
  void build(eng::Node* parent);
  // One frame of the idle clock, with the marks' pulse.
  void step(float dt);
  // A touch (or play stopping): the pulse goes and the clock starts again.
  void stop();
  bool shown() const;
  // The hinted move (from, to); -1 while no hint shows.
  std::array<int, 2> columns() const { return columns_; }
  const Marks& marks() const { return marks_; }

 private:
  void show(int from, int to);
  void hide();

  HintStage& stage_;
  float idleSeconds_ = 0;
  Marks marks_{};
  std::array<int, 2> columns_{-1, -1};
  // The chooser has looked at the board standing still now.
  bool looked_ = false;
};
