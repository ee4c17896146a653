// Moves that take along what the node's other moves do between two steps.
#include "level/board_view/StackedMove.h"

#include "engine/Node.h"

namespace board {

StackedMove* StackedMove::to(float duration, eng::Vec2 point) {
  auto* move = new StackedMove(duration, point, false);
  move->autorelease();
  return move;
}

StackedMove* StackedMove::by(float duration, eng::Vec2 offset) {
  auto* move = new StackedMove(duration, offset, true);
  move->autorelease();
  return move;
}

StackedMove* StackedMove::clone() const {
  return relative_ ? by(duration_, value_) : to(duration_, value_);
}

void StackedMove::startWithTarget(eng::Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = last_ = target->getPosition();
  end_ = relative_ ? start_ + value_ : value_;
}

void StackedMove::update(float t) {
  if (!target_) return;
  const eng::Vec2 now = target_->getPosition();
  const eng::Vec2 drift = now - last_;
  start_ += drift;
  end_ += drift;
  const eng::Vec2 at = t >= 1 ? end_ : start_ + (end_ - start_) * t;
  // An axis this move does not travel is left to the others: the column a group flies to stays exact.
  last_ = {end_.x != start_.x ? at.x : now.x, end_.y != start_.y ? at.y : now.y};
  target_->setPosition(last_);
}

}  // namespace board
