// Coins earned or spent in the level go into the saved balance at once; the HUD's counter shows them.
// Play resumes a moment after the level window begins to fly out.
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "level/LevelEditor.h"
#include "level/LevelWindowTags.h"

void LevelEditor::resumeAfterDelay() {
  backgroundCarrier()->runAction(eng::Sequence::create(
      {eng::DelayTime::create(level::kResumeDelay), eng::CallFunc::create([this] { resumeGame(); })}));
}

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
