// The end check: once an end flag is set and the board has finished its turn, the level is won or lost;
// and the losses that set it, and the continue that takes it back.
#include "engine/Log.h"
#include "level/flow/LevelFlow.h"
#include "level/window/LevelWindowTags.h"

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

void LevelFlow::endLevel() {
  if (!finished_ && !lost_) return;
  if (playStopped_) return;
  // The boss's last health point ends the level when its fireball hits, with the flash.
  if (!lost_ && stage_.bossLevel() && bossHealth_ <= 0 && fireballsInFlight_ > 0) return;
  // A goal met mid-chain (a boss's last fireball, say) waits for the chain: the last wave's settle runs
  // the check again. A loss by height cannot wait.
  if (!lost_ && stage_.chainRunning()) return;
  playStopped_ = true;

  const EndState state{lost_,           maxScore_ > 0 && score_ < maxScore_,   maxStep_ <= 0,
                       movesLeft_ != 0, stage_.bossLevel() && bossHealth_ > 0, goalsLeft() > 0};
  const bool won = isWon(state);
  result_ = won ? Result::Won : Result::Lost;
  eng::logLine("Level %d ends: %s", stage_.levelIndex() + 1,
               won ? "won" : (overflowed_ ? "lost, the bricks reached the line" : "lost, no moves left"));

  stage_.stopBoard();
  if (won) {
    runWinSequence();
  } else {
    stage_.showLoss();
  }
}

void LevelFlow::loseOnLanding() {
  lost_ = true;
  overflowed_ = !(maxStep_ > 0 && movesLeft_ == 0);
}

void LevelFlow::loseByHeight() {
  overflowed_ = true;
  lost_ = true;
  finished_ = true;
}

void LevelFlow::continuePlay(bool moreMoves) {
  if (moreMoves) movesLeft_ += level::kContinueMoves;
  finished_ = false;
  lost_ = false;
  playStopped_ = false;
  overflowed_ = false;
  result_ = Result::Playing;
}
