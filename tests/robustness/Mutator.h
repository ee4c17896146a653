#pragma once
// Deterministic damaged copies of a real input: the same seed gives the same mutants on every machine.
#include <cstdint>
#include <string>
#include <vector>

namespace robust {

struct Mutant {
  std::string bytes;
  std::string how;  // for the failure message, e.g. "truncated to 120"
};

enum class Format { Text, Png };

// `count` mutants of `original`: truncations spread over the whole length, flipped bytes, deleted and
// duplicated spans, numbers swapped for huge, negative or absurd ones, four-byte fields set to extremes.
// PNG mutants get their chunk checksums repaired half of the time, so the damage reaches the decoder.
std::vector<Mutant> makeMutants(const std::string& original, int count, uint64_t seed, Format format);

}  // namespace robust
