// Holes close toward the top, except above a crack, which keeps its row; sprites then settle into their
// cells.
#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"

namespace {
constexpr float kSettleTime = 0.1f;
}  // namespace

void BoardView::removeNoColor() {
  Board board = boardValue();
  board.closeHoles();
  adoptBoard(board);
}

void BoardView::refreshBlockPosition(float delay) {
  for (int c = 0; c < kColumns; ++c) {
    const BrickColumn& column = columns_[static_cast<size_t>(c)];
    for (size_t r = 0; r < column.size(); ++r) {
      eng::Sprite* sprite = column[r]->sprite;
      if (!sprite) continue;
      const eng::Vec2 cell = cellPosition(c, static_cast<int>(r));
      const eng::Vec2 target(std::trunc(cell.x), std::trunc(cell.y));
      if (sprite->getPosition() == target) continue;
      sprite->stopAllActionsExceptTags(board::kHoldActionTag, board::kJoltActionTag);
      // A sprite held in place by a new row finishes that move first.
      const float wait = std::max(delay, board::holdTimeLeft(sprite));
      sprite->runAction(
          eng::Sequence::create({eng::DelayTime::create(wait), eng::MoveTo::create(kSettleTime, target)}));
    }
  }
}
