// The map's music volume: reset on every entry, faded in while music is on, faded out when a level opens.
#include <algorithm>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "map/Map.h"
#include "shell/GameData.h"

namespace {

// From silence to full volume takes about 100 steps, at least a second; the way out takes about 34
// steps, a third of that.
constexpr float kFadeInStep = 0.01f;
constexpr float kFadeOutStep = 0.03f;
constexpr float kStepInterval = 0.01f;

// The fade lives in the carrier's actions, one step at a time. Stopping those actions ends it and
// leaves the volume where it was.
void repeatLater(eng::Node* carrier, void (*step)(eng::Node*)) {
  carrier->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kStepInterval), eng::CallFunc::create([carrier, step] { step(carrier); })}));
}

}  // namespace

void Map::startMapMusic(eng::Node* carrier) {
  eng::Audio::instance().setBackgroundMusicVolume(0);
  if (GameData::isBackgroundMusicPlaying()) fadeInMusic(carrier);
}

void Map::fadeInMusic(eng::Node* carrier) {
  eng::Audio& audio = eng::Audio::instance();
  // Checked again at each step, so a fade in progress ends once music is switched off.
  if (!GameData::isBackgroundMusicPlaying() || audio.getBackgroundMusicVolume() >= 1.0f) return;
  audio.setBackgroundMusicVolume(std::min(1.0f, audio.getBackgroundMusicVolume() + kFadeInStep));
  repeatLater(carrier, fadeInMusic);
}

void Map::fadeOutMusic(eng::Node* carrier) {
  eng::Audio& audio = eng::Audio::instance();
  if (audio.getBackgroundMusicVolume() > 0)
    audio.setBackgroundMusicVolume(std::max(0.0f, audio.getBackgroundMusicVolume() - kFadeOutStep));
  // Read again after the change, so the step that reaches zero also stops the music.
  if (audio.getBackgroundMusicVolume() <= 0) {
    audio.stopBackgroundMusic();
    return;
  }
  repeatLater(carrier, fadeOutMusic);
}
