/*
 * Supplies random numbers from two separate streams, and the time of day. A draw asks the stream's
 * installed source first, then its seeded generator, and otherwise the system, so a seed has no
 * effect while a source is set. The state is static and has no lock.
 */
#include "engine/Random.h"

#include <chrono>
#include <cstdlib>

namespace eng {
namespace {

// One deterministic generator per stream once seeded (splitmix64: tiny state, good spread).
struct Stream {
  std::function<uint32_t()> source;
  bool seeded = false;
  uint64_t state = 0;
};

Stream& stream(RandomStream which) {
  static Stream streams[2];
  return streams[which == RandomStream::Board ? 0 : 1];
}

uint64_t splitmix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::function<double()>& timeSource() {
  static std::function<double()> source;
  return source;
}

}  // namespace

uint32_t randomU32(RandomStream which) {
  Stream& s = stream(which);
  if (s.source) return s.source();
  // The upper half of the 64-bit result becomes the draw.
  if (s.seeded) return static_cast<uint32_t>(splitmix64(s.state) >> 32);
  return arc4random();
}

float effectsRandom01() {
  // A draw of 4294967295 gives exactly 1, so the range includes both ends.
  return static_cast<float>(effectsRandom() / 4294967295.0);
}

float effectsRandomMinus1To1() {
  return effectsRandom01() * 2.0f - 1.0f;
}

void seedRandom(uint64_t seed) {
  // Distinct starting points so the two streams never share a sequence.
  uint64_t mixer = seed;
  for (RandomStream which : {RandomStream::Board, RandomStream::Effects}) {
    Stream& s = stream(which);
    s.seeded = true;
    // Board takes the mixer's first output and Effects its second; swapping them would change what
    // a given seed produces.
    s.state = splitmix64(mixer);
  }
}

void setRandomSource(RandomStream which, std::function<uint32_t()> source) {
  // An empty function removes the source and brings back the seeded or system numbers.
  stream(which).source = std::move(source);
}

double timeOfDay() {
  if (const auto& source = timeSource()) return source();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void setTimeOfDaySource(std::function<double()> source) {
  timeSource() = std::move(source);
}

}  // namespace eng
