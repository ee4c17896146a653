#pragma once
// What the level scene loads: the sprite-frame atlases when it is built, in load order, and the sound
// effects preloaded while it is on stage, in their order.
#include <array>

namespace level {

extern const std::array<const char*, 4> kAtlasFiles;
extern const std::array<const char*, 35> kSoundEffects;

}  // namespace level
