// After a wave, the effects of a column pinned by a crack leave their records: the bricks below the crack
// do not move with new rows, so their effects must be held in place with them.
#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"

void BoardView::checkCrack() {
  const Board board = boardValue();
  for (int c = 0; c < kColumns; ++c) {
    const bool pinned = board.pinned(c);
    for (auto& brick : columns_[static_cast<size_t>(c)]) {
      if (pinned) {
        for (eng::Sprite* effect : {brick->explodingSprite, brick->glowSprite}) {
          if (effect) effect->setTag(board::kCrackedColumnGlowTag);
        }
      }
      // A record that stays on the board (a thawed brick, a crack that took a hit) must not keep
      // pointers to sprites its explosion is about to remove.
      brick->explodingSprite = nullptr;
      brick->glowSprite = nullptr;
    }
  }
}
