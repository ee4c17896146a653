// The offer of the failure window: coins to play on. Whether the player can pay and what playing on does
// to the board is the level's; the window takes the action and gets out of the way.
#include "level/window/LevelWindow.h"

void LevelWindow::offerPressed(eng::Ref*) {
  if (!ready()) return;
  const WindowStage::Continue result = stage_.continuePlay();
  if (result == WindowStage::Continue::Refused) return;
  takeAction();
  close();
  if (result == WindowStage::Continue::Ends) {
    stage_.endLevel();
  } else {
    resumeAfterDelay();
  }
}
