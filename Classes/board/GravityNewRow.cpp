// A new row pushes in at the top: every column moves one row toward the player, except below a crack.
#include <algorithm>

#include "board/LiftBoardActions.h"
#include "board/StackedMove.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"

namespace {
constexpr int kOverflowHeight = 14;
constexpr int kLastRowHeight = 13;

eng::Action* tagged(eng::Action* move) {
  move->setTag(board::kHoldActionTag);
  return move;
}

eng::Action* holdMove() {
  return tagged(eng::MoveBy::create(board::kHoldTime, {0, board::kRowHold}));
}

// A flying group keeps flying: its hold adds to the flight instead of stopping it.
eng::Action* flightHold() {
  return tagged(board::StackedMove::by(board::kHoldTime, {0, board::kRowHold}));
}
}  // namespace

int LevelEditor::newRowBrickKind(const BrickColumn& column) {
  // A bomb or lightning brick is never made above metal in the same column.
  const bool metalBelow = board::holdsKind(column, BrickKind::kMetal);
  if (bombsCount < maxBombs && board::rollSpecialChance()) {
    if (!metalBelow) {
      ++bombsCount;
      return BrickKind::kBomb;
    }
  } else if (lightsCount < maxLights && board::rollSpecialChance()) {
    if (!metalBelow) {
      ++lightsCount;
      return BrickKind::kLightning;
    }
  }
  // A passed bomb or lightning roll over metal, and every failed roll, lead to the metal roll.
  if (stealCount < maxSteal && board::rollSpecialChance()) {
    ++stealCount;
    return BrickKind::kMetal;
  }
  return 1 + static_cast<int>(eng::boardRandom() % static_cast<uint32_t>(std::max(randColor, 1)));
}

bool LevelEditor::liftedGroupOverflows() const {
  if (!tapNode || tapBricks.empty()) return false;
  const int c = std::clamp(getBlockIndex(tapNode->getPosition().x), 0, kColumns - 1);
  const BrickColumn& column = columns[static_cast<size_t>(c)];
  return !board::holdsKind(column, BrickKind::kCracked) && column.size() + tapBricks.size() >= columnCapacity;
}

void LevelEditor::holdColumnFrom(int column, size_t start) {
  // Effects of columns pinned by a crack stay on screen; once held they are retagged, so only once a row.
  for (eng::Node* child : std::vector<eng::Node*>(overlayNode->getChildren())) {
    if (child->getTag() != board::kCrackedColumnGlowTag) continue;
    child->runAction(holdMove());
    child->setTag(board::kHeldGlowTag);
  }
  const BrickColumn& bricks = columns[static_cast<size_t>(column)];
  for (size_t r = start; r < bricks.size(); ++r) {
    if (bricks[r]->sprite) bricks[r]->sprite->runAction(holdMove());
  }
  for (const auto& tap : flyingTaps) {
    eng::Node* node = flyingGroupNode(*tap);
    if (node && getBlockIndex(node->getPosition().x) == column) node->runAction(flightHold());
  }
}

void LevelEditor::addOneRow() {
  if (levelFinished || levelLost || playStopped) return;
  const int heightBeforeRow = rowHeight();
  overflowed = false;
  if (liftedGroupOverflows()) {
    overflowed = true;
    eng::Audio::instance().playEffect("wrong.mp3");
  }
  applyHeightRuleForNewRow(heightBeforeRow);
  if (overflowed || heightBeforeRow >= kOverflowHeight) {
    loseByOverflow();
    return;
  }
  // The row still comes, so the player sees the column reach the line.
  if (heightBeforeRow == kLastRowHeight) loseByOverflow();

  for (int c = 0; c < kColumns; ++c) {
    BrickColumn& column = columns[static_cast<size_t>(c)];
    auto crack = std::find_if(column.begin(), column.end(),
                              [](const auto& brick) { return brick->kind == BrickKind::kCracked; });
    if (crack != column.end()) {
      const size_t k = static_cast<size_t>(crack - column.begin());
      if (k == 0 || column[k - 1]->kind != BrickKind::kEmpty) {
        holdColumnFrom(c, 0);
        continue;
      }
      // The hole above the crack is used up; the crack and what hangs below it stay.
      column.erase(column.begin() + static_cast<std::ptrdiff_t>(k - 1));
      holdColumnFrom(c, k - 1);
    }
    auto brick = std::make_unique<brickStruct>();
    brick->kind = newRowBrickKind(column);
    brick->sprite = eng::Sprite::createWithSpriteFrameName(brickFrameName(brick->kind, 0));
    brick->sprite->setPosition(boardLeftX + kColumnWidth * static_cast<float>(c) + kColumnWidth / 2,
                               boardTopY + kRowHeight);
    boardNode->addChild(brick->sprite);
    column.insert(column.begin(), std::move(brick));
  }
  boardTopY += kRowHeight;
  boardNode->runAction(eng::MoveBy::create(board::kHoldTime, {0, -kRowHeight}));
  overlayNode->runAction(eng::MoveBy::create(board::kHoldTime, {0, -kRowHeight}));
}
