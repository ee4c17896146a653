/*
 * Shows and flips the music and effects switches. The setting lives in two places: the engine's
 * volume and the stored flag in GameData. Drawing a switch afresh reads the stored flag, while a
 * flip reads the volume and then writes the new state to the volume, the flag and the button, so
 * that the three agree.
 */
#include "level/window/AudioSwitch.h"

#include "engine/Audio.h"
#include "level/LevelEditor.h"
#include "shell/GameData.h"
#include "widgets/TouchableSprite.h"

namespace {

// By their file names, the lit picture of each state carries the opposite setting, the one a tap
// leads to.
struct SwitchPictures {
  const char *onNormal, *onLit, *offNormal, *offLit;
};
constexpr SwitchPictures kMusicPictures{"small_music-on_button_off.png", "small_music-off_button_on.png",
                                        "small_music-off_button_off.png", "small_music-on_button_on.png"};
constexpr SwitchPictures kSoundPictures{"small_fx-on_button_off.png", "small_fx-off_button_on.png",
                                        "small_fx-off_button_off.png", "small_fx-on_button_on.png"};

void show(TouchableSprite* button, AudioChannel channel, bool on) {
  // Without a button a flip still changes the volume and the stored flag; only the picture is
  // skipped.
  if (!button) return;
  const SwitchPictures& pictures = channel == AudioChannel::Music ? kMusicPictures : kSoundPictures;
  button->setNormalTexture(on ? pictures.onNormal : pictures.offNormal);
  button->setLitTexture(on ? pictures.onLit : pictures.offLit);
}

}  // namespace

void showStoredAudioSwitch(TouchableSprite* button, AudioChannel channel) {
  show(button, channel,
       channel == AudioChannel::Music ? GameData::isBackgroundMusicPlaying() : GameData::isEffectsPlaying());
}

void flipAudioSwitch(TouchableSprite* button, AudioChannel channel) {
  eng::Audio& audio = eng::Audio::instance();
  // The engine's volume decides, not the picture shown.
  if (channel == AudioChannel::Music) {
    const bool on = audio.getBackgroundMusicVolume() == 0;
    audio.setBackgroundMusicVolume(on ? 1.0f : 0.0f);
    GameData::enableBackgroundMusic(on);
    show(button, channel, on);
  } else {
    const bool on = audio.getEffectsVolume() == 0;
    audio.setEffectsVolume(on ? 1.0f : 0.0f);
    GameData::enableEffects(on);
    show(button, channel, on);
  }
  LevelEditor::playTapSound();
}
