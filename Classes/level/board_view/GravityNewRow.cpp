// A new row pushes in at the top: every column moves one row toward the player, except below a crack.
#include <algorithm>

#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"
#include "level/board_view/StackedMove.h"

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

bool BoardView::liftedGroupOverflows() const {
  if (!tapNode_ || tapBricks_.empty()) return false;
  const int c = std::clamp(getBlockIndex(tapNode_->getPosition().x), 0, kColumns - 1);
  return boardValue().liftedGroupOverflows(c, static_cast<int>(tapBricks_.size()));
}

void BoardView::holdColumnFrom(int column, size_t start) {
  // Effects of columns pinned by a crack stay on screen; once held they are retagged, so only once a row.
  for (eng::Node* child : std::vector<eng::Node*>(overlayNode_->getChildren())) {
    if (child->getTag() != board::kCrackedColumnGlowTag) continue;
    child->runAction(holdMove());
    child->setTag(board::kHeldGlowTag);
  }
  const BrickColumn& bricks = columns_[static_cast<size_t>(column)];
  for (size_t r = start; r < bricks.size(); ++r) {
    if (bricks[r]->sprite) bricks[r]->sprite->runAction(holdMove());
  }
  for (const auto& tap : flyingTaps_) {
    eng::Node* node = flyingGroupNode(*tap);
    if (node && getBlockIndex(node->getPosition().x) == column) node->runAction(flightHold());
  }
}

void BoardView::addOneRow() {
  if (stage_.levelFinished() || stage_.levelLost() || stage_.playStopped()) return;
  const int heightBeforeRow = rowHeight();
  const bool overflowed = liftedGroupOverflows();
  stage_.setOverflowed(overflowed);
  if (overflowed) eng::Audio::instance().playEffect("wrong.mp3");
  applyHeightRuleForNewRow(heightBeforeRow);
  if (overflowed || heightBeforeRow >= kOverflowHeight) {
    loseByOverflow();
    return;
  }
  // The row still comes, so the player sees the column reach the line.
  if (heightBeforeRow == kLastRowHeight) loseByOverflow();

  Board board = boardValue();
  const NewRow row = board.addRow([] { return eng::boardRandom(); });
  adoptBoard(board);
  for (int c = 0; c < kColumns; ++c) {
    const RowChange& change = row.columns[static_cast<size_t>(c)];
    if (change.holdFrom >= 0) holdColumnFrom(c, static_cast<size_t>(change.holdFrom));
    if (!change.added) continue;
    brickStruct& brick = *columns_[static_cast<size_t>(c)].front();
    brick.sprite = eng::Sprite::createWithSpriteFrameName(brickFrameName(brick.kind, 0));
    brick.sprite->setPosition(boardLeftX_ + kColumnWidth * static_cast<float>(c) + kColumnWidth / 2,
                              boardTopY_ + kRowHeight);
    boardNode_->addChild(brick.sprite);
  }
  boardTopY_ += kRowHeight;
  boardNode_->runAction(eng::MoveBy::create(board::kHoldTime, {0, -kRowHeight}));
  overlayNode_->runAction(eng::MoveBy::create(board::kHoldTime, {0, -kRowHeight}));
  validateBoard(false);
}
