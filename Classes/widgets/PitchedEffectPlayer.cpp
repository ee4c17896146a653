/*
 * Takes the first rule that lists the name, derives pitch and gain from it and plays the effect.
 */
#include "widgets/PitchedEffectPlayer.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Random.h"

void PitchedEffectPlayer::play(const char* name) {
  if (!name) {
    counter_ = 0;
    return;
  }
  float pitch = 1.0f, gain = 1.0f;
  auto rule = std::find_if(rules_.begin(), rules_.end(), [name](const Rule& r) {
    return std::find(r.names.begin(), r.names.end(), name) != r.names.end();
  });
  if (rule != rules_.end()) {
    gain = rule->gain;
    // A random range takes precedence over a rising step, and the counter then stays as it is.
    if (rule->randomRange > 0) {
      // A float division: in whole numbers the lift would always be 0.
      pitch += float(eng::effectsRandom() % rule->randomRange) / 1000.0f;
    } else if (rule->risingStep > 0) {
      // One counter serves all rising rules of a player: with a step of 0.05, three uses play at
      // 1.0, 1.05 and 1.1.
      pitch += rule->risingStep * float(counter_);
      ++counter_;
    }
  }
  eng::Audio::instance().playEffect(name, false, pitch, 0.0f, gain);
}
