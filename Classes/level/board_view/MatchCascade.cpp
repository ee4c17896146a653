// After a wave: the bricks that move up are marked, holes close, and the cascade test looks for new groups.
#include <algorithm>

#include "engine/Audio.h"
#include "engine/Labels.h"
#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"

namespace {
constexpr float kDelayPerDepth = 0.05f;
constexpr float kSettleDelay = 0.1f + 0.3f;
constexpr float kCascadeDelay = 0.3f + 0.3f;
}  // namespace

// Works on a board value; the bricks on screen learn of the marks only through adoptBoard.
void BoardView::reorderBlocks() {
  Board board = boardValue();
  board.markMovers();
  adoptBoard(board);
}

// Movers are marked before the emptied cells are removed. With a maxDepth of 4 the depth delay is
// 0.2 s, so bricks settle after 0.6 s and the cascade test comes after 0.8 s.
void BoardView::followUpExplosion(int maxDepth) {
  reorderBlocks();
  checkCrack();
  removeNoColor();
  validateBoard(true);
  const float depthDelay = kDelayPerDepth * static_cast<float>(maxDepth);
  refreshBlockPosition(depthDelay + kSettleDelay);
  ++cascadeTestsPending_;
  stage_.layer()->runAction(board::after(depthDelay + kCascadeDelay, [this] {
    // Lowered before the test, because checkCombo may start another wave that raises it again.
    --cascadeTestsPending_;
    checkCombo();
  }));
}

// Each wave found schedules the next test through followUpExplosion, until a test finds none and
// ends the chain.
void BoardView::checkCombo() {
  ++comboStep_;
  Board board = boardValue();
  const CascadeWave wave = board.cascadeWave();
  adoptBoard(board);
  if (wave.exploded) {
    applySpread(wave.spread);
    // The step was raised on entry, so the first wave after a reset to 1 plays at pitch 1.2 and
    // later ones higher.
    eng::Audio::instance().playEffect("star.mp3", false, 1 + 0.1f * static_cast<float>(comboStep_), 0, 1.0f);
    stage_.addScore(wave.bonus);
    stage_.showCascadeBonus(cellPosition(wave.start.column, wave.start.row) + boardNode_->getPosition(),
                            wave.bonus);
    followUpExplosion(wave.spread.maxDepth);
  } else {
    refreshBlockPosition(0);
    comboStep_ = 1;
    stage_.endLevel();
  }
  applyHeightRuleAfterCascade();
}
