#pragma once
// Random numbers and the time of day go through these seams, so tests and seeded runs can script them.
// Board choices draw from their own stream, apart from sounds, paths and animations, so a board is
// rebuilt exactly from its seed and moves whatever the effects draw.
#include <cstdint>
#include <functional>

namespace eng {

enum class RandomStream { Board, Effects };

// A uniform 32-bit number; arc4random in production.
uint32_t randomU32(RandomStream stream);
inline uint32_t boardRandom() {
  return randomU32(RandomStream::Board);
}
inline uint32_t effectsRandom() {
  return randomU32(RandomStream::Effects);
}
// Uniform float in 0..1 from the effects stream (particles, animations).
float effectsRandom01();
// -1..1 from the effects stream.
float effectsRandomMinus1To1();

// Seeds both streams deterministically (each its own sequence); until then production randomness is used.
void seedRandom(uint64_t seed);
// Replaces a stream's source (tests); an empty function restores the default.
void setRandomSource(RandomStream stream, std::function<uint32_t()> source);

// Seconds since the epoch; replaceable for tests.
double timeOfDay();
void setTimeOfDaySource(std::function<double()> source);

}  // namespace eng
