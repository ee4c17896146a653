// The offer of the failure window: 20 coins to play on, with ten more moves or rows cleared.
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Labels.h"
#include "level/LevelEditor.h"
#include "level/LevelWindowTags.h"
#include "shell/Localization.h"
#include "widgets/TouchableSprite.h"

void LevelEditor::addMovesPressed(eng::Ref*) {
  if (!windowReady()) return;
  if (!flow_.affordsContinue()) {
    eng::Audio::instance().playEffect("wrong.mp3");
    showNotEnoughCoins(Localization::getString(flow_.overflowed() ? "ADD_LINES" : "ADD_MOVES"));
    return;
  }
  takeWindowAction();
  addCoins(-level::kContinuePrice, true, false);
  playTapSound();
  characters_.stopGoodPersAnimation();
  hud_.fadeCoins(0);

  const bool movesAdded = !flow_.overflowed();
  if (!movesAdded) clearRowsAfterOverflow();
  flow_.continuePlay(movesAdded);
  if (movesAdded) hud_.showMoves();
  characters_.restartBossIdle();
  closeLevelWindow();

  // The last move filled a column: more moves cannot save it, the bricks have reached the line.
  if (movesAdded && rowHeight() >= board_.columnCapacity()) {
    flow_.loseByHeight();
    endLevel();
    return;
  }
  resumeAfterDelay();
}
