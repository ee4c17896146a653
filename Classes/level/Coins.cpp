// Coins earned or spent in the level go into the saved balance at once; the HUD's counter shows them.
#include "engine/Audio.h"
#include "level/LevelEditor.h"

void LevelEditor::addCoins(int amount, bool animate, bool silent) {
  if (amount == 0) return;
  if (!silent) eng::Audio::instance().playEffect("coin_pickup1.mp3");
  flow_.storeCoins(amount);
  if (animate) {
    hud_.rollCoins(amount);
  } else {
    hud_.showBalance();
  }
}
