#pragma once
// A move that adds to the other moves of its node instead of overriding them: a group's flight and the hold
// of a new row run together, so a held group keeps flying while its layer slides away under it.
#include "engine/Action.h"
#include "engine/Types.h"

namespace board {

class StackedMove : public eng::ActionInterval {
 public:
  static StackedMove* to(float duration, eng::Vec2 point);
  static StackedMove* by(float duration, eng::Vec2 offset);
  void startWithTarget(eng::Node* target) override;
  void update(float t) override;
  StackedMove* clone() const override;

 private:
  StackedMove(float duration, eng::Vec2 value, bool relative)
      : ActionInterval(duration), value_(value), relative_(relative) {}
  eng::Vec2 value_;
  bool relative_;
  eng::Vec2 start_, end_, last_;
};

}  // namespace board
