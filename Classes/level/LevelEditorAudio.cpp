// The level's sounds: the button tap, the effect player with its pitch rules, and the music fade-in.
#include <algorithm>

#include "board/BossLevels.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "level/LevelEditor.h"
#include "shell/GameData.h"
#include "widgets/PitchedEffectPlayer.h"

namespace {

// Plays the level's sounds through one shared effect player and moves the music's volume by hand.
// Named effects reach the player through playEffectAfterDelay, called directly or by the action
// that delayedEffect builds for a sequence. startLevelMusic sets the volume to 0 before it starts
// the track; fadeInMusic then raises it, each step scheduling the next on musicFadeNode, so
// stopping that node's actions ends the fade.
constexpr float kFadeStep = 0.01f;
constexpr float kFadeInterval = 0.01f;

PitchedEffectPlayer& levelEffectPlayer() {
  static PitchedEffectPlayer player({
      {{"red_dot.mp3", "big_star1.mp3", "big_star2.mp3"}, 0.1f, 0, 1.0f},
      {{"star.mp3"}, 0.05f, 0, 1.0f},
      {{"fly_in1.mp3", "fly_in2.mp3"}, 0, 600, 0.5f},
      {{"glass_hit1.m4a", "glass_hit2.m4a", "glass_hit3.m4a", "glass_tap1.mp3", "glass_tap2.mp3",
        "glass_tap3.mp3"},
       0,
       250,
       1.0f},
  });
  return player;
}

}  // namespace

void LevelEditor::playTapSound() {
  eng::Audio::instance().playEffect("tap2.mp3", false, 1.0f, 0.0f, 0.7f);
}

eng::CallFuncO* LevelEditor::delayedEffect(const char* name) {
  return eng::CallFuncO::create([this](eng::Ref* effect) { playEffectAfterDelay(effect); },
                                eng::RefString::create(name));
}

void LevelEditor::playEffectAfterDelay(eng::Ref* name) {
  // Null is told apart before the cast, because dynamic_cast also gives null for an object of the
  // wrong type, which is logged instead.
  if (!name) {
    levelEffectPlayer().play(nullptr);
    return;
  }
  auto* text = dynamic_cast<eng::RefString*>(name);
  if (!text) {
    eng::logLine("playEffectAfterDelay: the argument is not a name; nothing played");
    return;
  }
  levelEffectPlayer().play(text->str().c_str());
}

void LevelEditor::startLevelMusic(eng::Ref*) {
  // The loader and the stage entry both start the music: a fade already running must not run twice.
  musicFadeNode->stopAllActions();
  eng::Audio& audio = eng::Audio::instance();
  audio.setBackgroundMusicVolume(0);
  if (GameData::isBackgroundMusicPlaying()) fadeInMusic(nullptr);
  if (board::isBossLevel(levelIndex)) {
    audio.playBackgroundMusic("ant_march.mp3", false);
  } else {
    audio.playBackgroundMusic("track1.mp3", true);
  }
}

void LevelEditor::fadeInMusic(eng::Ref*) {
  eng::Audio& audio = eng::Audio::instance();
  // Checked again at each step, so clearing the flag midway leaves the volume where it is. From 0
  // the ramp takes about 100 steps of 0.01, clamped at 1.
  if (!GameData::isBackgroundMusicPlaying() || audio.getBackgroundMusicVolume() >= 1) return;
  audio.setBackgroundMusicVolume(std::min(1.0f, audio.getBackgroundMusicVolume() + kFadeStep));
  musicFadeNode->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kFadeInterval), eng::CallFunc::create([this] { fadeInMusic(nullptr); })}));
}
