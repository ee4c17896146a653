// The switches of the settings window: the play-again reminder, sound effects, music and hints. Each is
// stored the moment it changes.
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "map/Map.h"
#include "shell/GameData.h"
#include "shell/HostCalls.h"
#include "shell/ObjCCalls.h"
#include "widgets/TouchableSprite.h"

namespace {

struct SwitchPictures {
  const char* onNormal;
  const char* onLit;
  const char* offNormal;
  const char* offLit;
};

constexpr SwitchPictures kSoundPictures{"small_fx-on_button_off.png", "small_fx-off_button_on.png",
                                        "small_fx-off_button_off.png", "small_fx-on_button_on.png"};
constexpr SwitchPictures kMusicPictures{"small_music-on_button_off.png", "small_music-off_button_on.png",
                                        "small_music-off_button_off.png", "small_music-on_button_on.png"};

// The button acts on the engine's volume, not on the picture it shows. Returns whether it is now on.
bool flipVolume(TouchableSprite* button, const SwitchPictures& pictures, float volume,
                void (*setVolume)(float)) {
  bool on = volume == 0;
  setVolume(on ? 1.0f : 0.0f);
  if (button) {
    button->setNormalTexture(on ? pictures.onNormal : pictures.offNormal);
    button->setLitTexture(on ? pictures.onLit : pictures.offLit);
  }
  return on;
}

}  // namespace

void Map::notificationChanged(eng::Ref*) {
  LevelEditor::playTapSound();
  if (!notificationMark_) return;
  bool allowed = !notificationMark_->isVisible();
  notificationMark_->setVisible(allowed);
  if (!allowed) jni_cancelTryPlayAgainNotification();
  ObjCCalls::setNotificated(allowed);
}

void Map::hintsChanged(eng::Ref*) {
  LevelEditor::playTapSound();
  if (!hintsMark_) return;
  const bool on = !hintsMark_->isVisible();
  hintsMark_->setVisible(on);
  GameData::showHints(on);
}

void Map::soundPressed(eng::Ref*) {
  eng::Audio& audio = eng::Audio::instance();
  bool on = flipVolume(soundButton_, kSoundPictures, audio.getEffectsVolume(),
                       [](float v) { eng::Audio::instance().setEffectsVolume(v); });
  GameData::enableEffects(on);
  // Heard only when sound is now on.
  LevelEditor::playTapSound();
}

void Map::musicPressed(eng::Ref*) {
  eng::Audio& audio = eng::Audio::instance();
  bool on = flipVolume(musicButton_, kMusicPictures, audio.getBackgroundMusicVolume(),
                       [](float v) { eng::Audio::instance().setBackgroundMusicVolume(v); });
  GameData::enableBackgroundMusic(on);
  LevelEditor::playTapSound();
}
