// Arrival of a dropped group: its bricks join the column, the column jolts, and the board tests the match.
#include <algorithm>
#include <string>

#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"

namespace {
constexpr float kJoltHeight = 10;
constexpr float kJoltTime = 0.05f;

eng::Action* jolt() {
  eng::Action* action = eng::Sequence::create(
      {eng::MoveBy::create(kJoltTime, {0, kJoltHeight}), eng::MoveBy::create(kJoltTime, {0, -kJoltHeight})});
  action->setTag(board::kJoltActionTag);
  return action;
}

// Among the first `count` bricks, the ones that stood there before the group came.
bool holdsCracked(const BrickColumn& column, size_t count) {
  return std::any_of(column.begin(), column.begin() + static_cast<std::ptrdiff_t>(count),
                     [](const auto& brick) { return traitsOf(brick->kind).pinsColumn; });
}
}  // namespace

void BoardView::joltColumn(int column) {
  const BrickColumn& bricks = columns_[static_cast<size_t>(column)];
  for (size_t r = bricks.size(); r-- > 0;) {
    // A hole kept above a crack ends the ripple.
    if (bricks[r]->kind == BrickKind::kEmpty && r + 1 < bricks.size() &&
        traitsOf(bricks[r + 1]->kind).pinsColumn)
      break;
    // The ice is a child of its brick's sprite and rides along; a jolt of its own would lift it off the
    // brick.
    if (bricks[r]->sprite) bricks[r]->sprite->runAction(jolt());
  }
}

void BoardView::animationEnded(eng::Node* node) {
  auto found = std::find_if(flyingTaps_.begin(), flyingTaps_.end(),
                            [node](const auto& tap) { return tap->id == node->getTag(); });
  if (found == flyingTaps_.end()) {
    board::removeNow(node);
    return;
  }
  std::unique_ptr<tapStruct> tap = std::move(*found);
  flyingTaps_.erase(found);
  stage_.lessonGroupLanded();

  const int c = std::clamp(getBlockIndex(node->getPosition().x), 0, kColumns - 1);
  const size_t h = columns_[static_cast<size_t>(c)].size();
  Board board = boardValue();
  std::vector<BoardBrick> group;
  for (const auto& brick : tap->bricks) group.push_back(*brick);
  const Cell foot = board.land(c, std::move(group));
  adoptBoard(board, std::move(tap->bricks));
  BrickColumn& column = columns_[static_cast<size_t>(c)];
  for (size_t r = h; r < column.size(); ++r)
    board::reparent(column[r]->sprite, boardNode_, cellPosition(c, static_cast<int>(r)));
  joltColumn(c);
  // Two draws in a fixed order (arguments are evaluated in no fixed order): the sound's number, then the
  // pitch.
  const std::string glassHit = board::randomNumberedEffect("glass_hit%d.m4a", 3);
  const float pitch = 1 + static_cast<float>(eng::effectsRandom() % 250) / 1000;
  eng::Audio::instance().playEffect(glassHit, false, pitch, 0, 1.0f);
  const bool crackedColumn = holdsCracked(column, h);

  const int footKind = column.back()->kind;
  int count = 0;
  const bool exploded = getexplode4(foot.row, c, footKind, count);
  if (exploded) {
    int maxDepth = 0;
    startExplode(foot.row, c, footKind, 0, maxDepth);
    followUpExplosion(maxDepth);
  } else {
    cleanup(foot.row, c, footKind);
  }
  applyHeightRuleAfterLanding(exploded);

  if (Board::countsAsMove(tap->sourceColumn, c, exploded)) {
    startFreezMove();
    stage_.countMove(exploded);
  }
  if (!exploded) {
    if (boardValue().overflowsAfterLanding(c)) stage_.loseAfterLanding();
    stage_.endLevel();
  }
  fadeLandedGlows(node, exploded, crackedColumn);
  board::removeNow(node);
  validateBoard(exploded);
}

void BoardView::fadeLandedGlows(eng::Node* groupNode, bool exploded, bool crackedColumn) {
  const eng::Vec2 base = groupNode->getPosition();
  for (eng::Node* glow : std::vector<eng::Node*>(groupNode->getChildren())) {
    if (glow->getTag() != board::kLiftGlowTag) continue;
    const eng::Vec2 at(base.x, base.y + glow->getPosition().y);
    board::reparent(glow, overlayNode_, at, 1,
                    crackedColumn ? board::kCrackedColumnGlowTag : board::kLiftGlowTag);
    board::continueHold(groupNode, glow);
    const float wait = exploded ? 0.3f : 0.1f;
    const float fade = exploded ? 0.1f : 0.2f;
    glow->runAction(eng::Sequence::create(
        {eng::DelayTime::create(wait), eng::FadeOut::create(fade), board::removeSelf()}));
    glow->runAction(jolt());
  }
}
