// Lifting: the run at a column's foot comes down to the bottom line, moves sideways, or is caught in flight.
#include <cmath>

#include "engine/Audio.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/board_view/BoardNodeActions.h"

namespace {
constexpr float kGlowFade = 0.15f;
constexpr float kToBottomLine = 0.05f;

eng::RefString* glassHitName() {
  return eng::RefString::create(board::randomNumberedEffect("glass_hit%d.m4a", 3));
}
}  // namespace

void LevelEditor::fillTapBricksForIndex(int column) {
  tapBricks.clear();
  Board board = boardValue();
  const std::vector<BoardBrick> run = board.liftRun(column);
  if (run.empty()) return;

  tapNode = eng::Node::create();
  addChild(tapNode, firstLessonRuns() ? 6 : 3);
  tapNode->setPosition(columns[static_cast<size_t>(column)].back()->sprite->getPosition() +
                       boardNode->getPosition());
  BrickColumn lifted = adoptBoard(board);
  for (const BoardBrick& brick : run) tapBricks.push_back(takeRecord(lifted, brick.id));

  for (size_t i = 0; i < tapBricks.size(); ++i) {
    eng::Sprite* sprite = tapBricks[i]->sprite;
    const eng::Vec2 place(0, kRowHeight * static_cast<float>(i));
    // It belongs to the group now: no settling move may pull it toward its old cell.
    sprite->stopAllActions();
    board::reparent(sprite, tapNode, place);
    eng::Sprite* glow = eng::Sprite::createWithSpriteFrameName(glowFrameName(tapBricks[i]->kind, 0));
    glow->setPosition(place);
    glow->setOpacity(0);
    tapNode->addChild(glow, 1, board::kLiftGlowTag);
    glow->runAction(eng::FadeIn::create(kGlowFade));
  }
  validateBoard(false);
}

void LevelEditor::pullTapGroupDown(int column) {
  eng::Audio::instance().playEffect("tap2.mp3", false, 1.0f, 0, 0.1f);
  tapColumn = column;
  tapTarget = tapNode->getPosition();
  const eng::Vec2 target(tapTarget.x, bottomRowY);
  const float drop = target.y - tapTarget.y;
  const float d = std::abs(drop) * board::kSecondsPerUnit;

  // Glows still fading from an earlier landing in this column come down with the group.
  for (int tag : {board::kLiftGlowTag, board::kCrackedColumnGlowTag, board::kHeldGlowTag}) {
    for (eng::Node* glow : std::vector<eng::Node*>(overlayNode->getChildren())) {
      if (glow->getTag() != tag || glow->getPosition().x != tapTarget.x) continue;
      // A pinned column's bricks still on their way to breaking keep their explosion.
      if (glow->getActionByTag(board::kExplosionActionTag)) continue;
      glow->runAction(eng::Sequence::create({eng::FadeOut::create(kGlowFade), board::removeSelf()}));
      glow->runAction(eng::MoveBy::create(d, {0, drop}));
      glow->setTag(eng::Node::kInvalidTag);
    }
  }

  tapNode->stopAllActions();
  tapNode->runAction(eng::Sequence::create(
      {eng::MoveTo::create(d, target),
       eng::CallFuncO::create([this](eng::Ref* name) { playEffectAfterDelay(name); }, glassHitName())}));
  lastTapColumn = column;
  laser->setPosition(tapTarget.x - board::kLaserOffset, laser->getPosition().y);
  laser->runAction(eng::FadeTo::create(d, 255));
}

void LevelEditor::moveTapGroupSideways(int from, int to) {
  const eng::Vec2 target(boardLeftX + kColumnWidth * static_cast<float>(to) + kColumnWidth / 2, bottomRowY);
  const float d = static_cast<float>(std::abs(from - to)) * board::kSecondsPerColumn;
  const eng::Vec2 offset(kColumnWidth * static_cast<float>(to - from), 0);
  if (tapTarget.y != bottomRowY) {
    // The first sideways move since the lift: the group may still be on its way down.
    tapNode->stopAllActions();
    tapNode->runAction(
        eng::Sequence::create({eng::MoveTo::create(kToBottomLine, {tapNode->getPosition().x, bottomRowY}),
                               eng::MoveBy::create(d, offset)}));
    laser->stopAllActions();
    laser->runAction(
        eng::Sequence::create({eng::FadeTo::create(kToBottomLine, 255), eng::MoveBy::create(d, offset)}));
  } else if (target.x != tapTarget.x) {
    tapNode->runAction(eng::MoveBy::create(d, offset));
    laser->runAction(eng::MoveBy::create(d, offset));
  }
  tapTarget = target;
}

void LevelEditor::catchFlyingGroup(size_t flyingIndex) {
  std::unique_ptr<tapStruct> tap = std::move(flyingTaps[flyingIndex]);
  flyingTaps.erase(flyingTaps.begin() + static_cast<std::ptrdiff_t>(flyingIndex));
  eng::Node* node = flyingGroupNode(*tap);
  tapBricks = std::move(tap->bricks);
  if (tap->trail) tap->trail->stopSystem();
  // The caught group still counts as lifted from its first column.
  tapColumn = tap->sourceColumn;

  const eng::Vec2 position = node->getPosition() + overlayNode->getPosition();
  board::reparent(node, this, position, firstLessonRuns() ? 6 : 3);
  tapNode = node;

  tapTarget = position;
  const float d = std::abs(bottomRowY - position.y) * board::kSecondsPerUnit;
  // Stopping its actions cancels its arrival.
  node->stopAllActions();
  node->runAction(eng::MoveTo::create(d, {position.x, bottomRowY}));
  laser->stopAllActions();
  laser->runAction(eng::FadeTo::create(d, 255));
}
