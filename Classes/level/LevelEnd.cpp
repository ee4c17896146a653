// The end check: once an end flag is set and the board has finished its turn, the level is won or lost.
#include <algorithm>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"

namespace {

struct EndState {
  bool lost, scoreShort, noMoveLimit, movesLeft, bossAlive, goalsRemain;
};

// The first rule that applies decides.
bool isWon(const EndState& s) {
  if (s.lost || s.scoreShort) return false;
  if (s.noMoveLimit || s.movesLeft) return true;
  return !s.bossAlive && !s.goalsRemain;
}

}  // namespace

void LevelEditor::endLevel() {
  if (!levelFinished && !levelLost) return;
  if (playStopped) return;
  // The boss's last health point ends the level when its fireball hits, with the flash.
  if (!levelLost && isBossLevel && bossHealth <= 0 && fireballsInFlight > 0) return;
  // A goal met mid-chain (a boss's last fireball, say) waits for the chain: the last wave's settle runs
  // the check again. A loss by height cannot wait.
  if (!levelLost && board_.cascadeTestsPending() > 0) return;
  playStopped = true;

  const EndState state{levelLost,      maxScore > 0 && score < maxScore, maxStep <= 0,
                       movesLeft != 0, isBossLevel && bossHealth > 0,    goalsLeft() > 0};
  const bool won = isWon(state);
  levelResult = won ? LevelResult::Won : LevelResult::Lost;
  eng::logLine("Level %d ends: %s", levelIndex + 1,
               won ? "won" : (overflowed ? "lost, the bricks reached the line" : "lost, no moves left"));

  // No group may land on a board the ending has started to count.
  destroyTapNode();
  for (const auto& tap : board_.flyingTaps()) {
    eng::Node* node = flyingGroupNode(*tap);
    if (!node) continue;
    for (const auto& brick : tap->bricks) {
      if (BrickKind::isColor(brick->kind))
        colorBurst(brick->kind - 1, node->getPosition() + brick->sprite->getPosition(), board_.overlayNode(),
                   4);
    }
    node->removeFromParent(true);
  }
  board_.flyingTaps().clear();

  // The per-frame step runs on its own node and keeps the coin counter rolling.
  pauseSchedulerAndActions();
  board_.rowTimerBar()->pauseSchedulerAndActions();
  if (won) {
    runWinSequence();
  } else {
    failLevel();
  }
}
