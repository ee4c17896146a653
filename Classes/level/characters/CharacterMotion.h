#pragma once
// Motions the hero and the boss share: the breathing loop, the squash of a tap and their pauses.
#include "engine/Actions.h"
#include "engine/Random.h"

namespace character {

constexpr float kBreathTime = 0.75f;
constexpr float kSquashTime = 0.15f;

// Squash and stretch, for ever.
inline eng::RepeatForever* breathing() {
  return eng::RepeatForever::create(eng::Sequence::create(
      {eng::ScaleTo::create(kBreathTime, 1.05f, 0.95f), eng::ScaleTo::create(kBreathTime, 0.95f, 1.05f)}));
}

inline eng::Sequence* tapSquash() {
  return eng::Sequence::create(
      {eng::ScaleTo::create(kSquashTime, 1.25f, 0.75f), eng::ScaleTo::create(kSquashTime, 1, 1)});
}

// One or two seconds.
inline float randomPause() {
  return 1.0f + static_cast<float>(eng::effectsRandom() % 2);
}

}  // namespace character
