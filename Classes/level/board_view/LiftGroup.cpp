// Lifting: the run at a column's foot comes down to the bottom line, moves sideways, or is caught in flight.
#include <cmath>

#include "engine/Audio.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"

namespace {
constexpr float kGlowFade = 0.15f;
constexpr float kToBottomLine = 0.05f;

eng::RefString* glassHitName() {
  return eng::RefString::create(board::randomNumberedEffect("glass_hit%d.m4a", 3));
}
}  // namespace

void BoardView::fillTapBricksForIndex(int column) {
  tapBricks_.clear();
  Board board = boardValue();
  const std::vector<BoardBrick> run = board.liftRun(column);
  if (run.empty()) return;

  tapNode_ = eng::Node::create();
  stage_.layer()->addChild(tapNode_, liftedZ());
  tapNode_->setPosition(columns_[static_cast<size_t>(column)].back()->sprite->getPosition() +
                        boardNode_->getPosition());
  BrickColumn lifted = adoptBoard(board);
  for (const BoardBrick& brick : run) tapBricks_.push_back(takeRecord(lifted, brick.id));

  for (size_t i = 0; i < tapBricks_.size(); ++i) {
    eng::Sprite* sprite = tapBricks_[i]->sprite;
    const eng::Vec2 place(0, kRowHeight * static_cast<float>(i));
    // It belongs to the group now: no settling move may pull it toward its old cell.
    sprite->stopAllActions();
    board::reparent(sprite, tapNode_, place);
    eng::Sprite* glow = eng::Sprite::createWithSpriteFrameName(glowFrameName(tapBricks_[i]->kind, 0));
    glow->setPosition(place);
    glow->setOpacity(0);
    tapNode_->addChild(glow, 1, board::kLiftGlowTag);
    glow->runAction(eng::FadeIn::create(kGlowFade));
  }
  validateBoard(false);
}

int BoardView::liftedZ() const {
  return stage_.firstLessonRuns() ? 6 : 3;
}

void BoardView::pullTapGroupDown(int column) {
  eng::Audio::instance().playEffect("tap2.mp3", false, 1.0f, 0, 0.1f);
  tapColumn_ = column;
  tapTarget_ = tapNode_->getPosition();
  const eng::Vec2 target(tapTarget_.x, bottomRowY_);
  const float drop = target.y - tapTarget_.y;
  const float d = std::abs(drop) * board::kSecondsPerUnit;

  // Glows still fading from an earlier landing in this column come down with the group.
  for (int tag : {board::kLiftGlowTag, board::kCrackedColumnGlowTag, board::kHeldGlowTag}) {
    for (eng::Node* glow : std::vector<eng::Node*>(overlayNode_->getChildren())) {
      if (glow->getTag() != tag || glow->getPosition().x != tapTarget_.x) continue;
      // A pinned column's bricks still on their way to breaking keep their explosion.
      if (glow->getActionByTag(board::kExplosionActionTag)) continue;
      glow->runAction(eng::Sequence::create({eng::FadeOut::create(kGlowFade), board::removeSelf()}));
      glow->runAction(eng::MoveBy::create(d, {0, drop}));
      glow->setTag(eng::Node::kInvalidTag);
    }
  }

  tapNode_->stopAllActions();
  tapNode_->runAction(eng::Sequence::create(
      {eng::MoveTo::create(d, target),
       eng::CallFuncO::create([this](eng::Ref* name) { stage_.playEffectAfterDelay(name); },
                              glassHitName())}));
  lastTapColumn_ = column;
  laser_->setPosition(tapTarget_.x - board::kLaserOffset, laser_->getPosition().y);
  laser_->runAction(eng::FadeTo::create(d, 255));
}

void BoardView::moveTapGroupSideways(int from, int to) {
  const eng::Vec2 target(boardLeftX_ + kColumnWidth * static_cast<float>(to) + kColumnWidth / 2, bottomRowY_);
  const float d = static_cast<float>(std::abs(from - to)) * board::kSecondsPerColumn;
  const eng::Vec2 offset(kColumnWidth * static_cast<float>(to - from), 0);
  if (tapTarget_.y != bottomRowY_) {
    // The first sideways move since the lift: the group may still be on its way down.
    tapNode_->stopAllActions();
    tapNode_->runAction(
        eng::Sequence::create({eng::MoveTo::create(kToBottomLine, {tapNode_->getPosition().x, bottomRowY_}),
                               eng::MoveBy::create(d, offset)}));
    laser_->stopAllActions();
    laser_->runAction(
        eng::Sequence::create({eng::FadeTo::create(kToBottomLine, 255), eng::MoveBy::create(d, offset)}));
  } else if (target.x != tapTarget_.x) {
    tapNode_->runAction(eng::MoveBy::create(d, offset));
    laser_->runAction(eng::MoveBy::create(d, offset));
  }
  tapTarget_ = target;
}

void BoardView::catchFlyingGroup(size_t flyingIndex) {
  std::unique_ptr<tapStruct> tap = std::move(flyingTaps_[flyingIndex]);
  flyingTaps_.erase(flyingTaps_.begin() + static_cast<std::ptrdiff_t>(flyingIndex));
  eng::Node* node = flyingGroupNode(*tap);
  tapBricks_ = std::move(tap->bricks);
  if (tap->trail) tap->trail->stopSystem();
  // The caught group still counts as lifted from its first column.
  tapColumn_ = tap->sourceColumn;

  const eng::Vec2 position = node->getPosition() + overlayNode_->getPosition();
  board::reparent(node, stage_.layer(), position, liftedZ());
  tapNode_ = node;

  tapTarget_ = position;
  const float d = std::abs(bottomRowY_ - position.y) * board::kSecondsPerUnit;
  // Stopping its actions cancels its arrival.
  node->stopAllActions();
  node->runAction(eng::MoveTo::create(d, {position.x, bottomRowY_}));
  laser_->stopAllActions();
  laser_->runAction(eng::FadeTo::create(d, 255));
}
