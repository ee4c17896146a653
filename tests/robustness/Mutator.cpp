/*
 * Damages copies of an input in six ways, taken in turn by the mutant's index, with the details
 * drawn from one seeded number stream. The digit positions are found once in the undamaged
 * original and shared by the mutants, each of which starts from a fresh copy. For PNG input a
 * further draw decides whether the chunk checksums are recomputed after the damage. Because the
 * stream is shared, adding or removing a draw shifts the mutants that follow.
 */
#include "Mutator.h"

#include <array>
#include <cctype>

namespace robust {

namespace {

// SplitMix64: tiny, and its sequence is fixed by the algorithm, not by a library.
class Stream {
 public:
  explicit Stream(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1; for an n of 0 it gives 0 without advancing the stream.
  size_t below(size_t n) { return n == 0 ? 0 : size_t(next() % n); }

 private:
  uint64_t state_;
};

const std::array<const char*, 14> kNumbers = {
    "-1",         "0",     "-2147483649", "2147483648", "99999999999999999999999",
    "1e39",       "-1e39", "nan",         "inf",        "1e-45",
    "4294967296", "-0.5",  "65535",       "-99999"};

const std::array<std::array<uint8_t, 4>, 4> kFields = {
    {{0xFF, 0xFF, 0xFF, 0xFF}, {0x7F, 0xFF, 0xFF, 0xFF}, {0x80, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x00}}};

uint32_t crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the constant is
    // applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

uint32_t readBigEndian(const std::string& s, size_t at) {
  // Going through uint8_t keeps a signed char such as 0xFF from widening to 0xFFFFFFFF.
  auto b = [&](size_t k) { return uint32_t(uint8_t(s[at + k])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

// Rewrites the checksum of every whole chunk after the 8-byte signature.
void repairPngChecksums(std::string& png) {
  size_t at = 8;
  while (at + 12 <= png.size()) {
    size_t length = readBigEndian(png, at);
    // The loop condition keeps this subtraction from wrapping. A damaged length that runs past the
    // end stops the repair and leaves the later bytes as they are.
    if (length > png.size() - at - 12) return;
    // The checksum covers type and data but not the length field: a chunk at 8 with length 13 is
    // summed over 17 bytes from 12, its checksum goes to 29, and the next chunk starts at 33.
    uint32_t crc = crc32(reinterpret_cast<const uint8_t*>(png.data()) + at + 4, length + 4);
    for (int k = 0; k < 4; ++k) png[at + 8 + length + size_t(k)] = char(uint8_t(crc >> (24 - 8 * k)));
    at += length + 12;
  }
}

// Start offsets of the digit runs of the input, where a number can be swapped.
std::vector<size_t> numberPositions(const std::string& s) {
  std::vector<size_t> out;
  for (size_t i = 0; i < s.size(); ++i)
    if (std::isdigit(static_cast<unsigned char>(s[i])) &&
        (i == 0 || !std::isdigit(static_cast<unsigned char>(s[i - 1]))))
      out.push_back(i);
  return out;
}

Mutant mutate(const std::string& original, int index, int count, const std::vector<size_t>& numbers,
              Stream& rng) {
  Mutant m{original, ""};
  std::string& s = m.bytes;
  const size_t size = s.size();
  switch (index % 6) {
    case 0: {  // truncations walk the whole length, so every part of the layout gets cut
      // With size 1000, count 60 and index 30 this gives 500 plus 0 to 6; the cap after it makes
      // sure that at least one byte goes.
      size_t length = size * size_t(index) / size_t(count) + rng.below(7);
      if (length >= size) length = size - 1;
      s.resize(length);
      m.how = "truncated to " + std::to_string(length);
      break;
    }
    case 1: {
      int flips = 1 + int(rng.below(8));
      for (int k = 0; k < flips; ++k) s[rng.below(size)] ^= char(1 << rng.below(8));
      m.how = std::to_string(flips) + " flipped bits (mutant " + std::to_string(index) + ")";
      break;
    }
    case 2: {
      size_t at = rng.below(size), length = 1 + rng.below(size / 8 + 1);
      s.erase(at, length);
      m.how = "deleted " + std::to_string(length) + " at " + std::to_string(at);
      break;
    }
    case 3: {
      size_t at = rng.below(size), length = 1 + rng.below(size / 8 + 1);
      std::string span = s.substr(at, length);
      int copies = 1 + int(rng.below(3));
      for (int k = 0; k < copies; ++k) s.insert(at, span);
      m.how = "duplicated " + std::to_string(span.size()) + " at " + std::to_string(at);
      break;
    }
    case 4: {
      // Without digits the mutant stays equal to the original and how stays empty.
      if (numbers.empty()) break;
      // The offsets come from the original, and s is still an unchanged copy of it here, so they
      // fit.
      size_t at = numbers[rng.below(numbers.size())];
      size_t end = at;
      while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
      const char* number = kNumbers[rng.below(kNumbers.size())];
      s.replace(at, end - at, number);
      m.how = std::string("number at ") + std::to_string(at) + " became " + number;
      break;
    }
    default: {
      if (size < 4) break;
      size_t at = rng.below(size - 3);
      const auto& field = kFields[rng.below(kFields.size())];
      for (size_t k = 0; k < 4; ++k) s[at + k] = char(field[k]);
      // The first byte is enough to tell the four patterns apart: 255, 127, 128 or 0.
      m.how = "four bytes at " + std::to_string(at) + " set to " + std::to_string(field[0]);
      break;
    }
  }
  return m;
}

}  // namespace

std::vector<Mutant> makeMutants(const std::string& original, int count, uint64_t seed, Format format) {
  Stream rng(seed);
  const std::vector<size_t> numbers = numberPositions(original);
  std::vector<Mutant> out;
  out.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    Mutant m = mutate(original, i, count, numbers, rng);
    if (format == Format::Png && rng.below(2) == 0) {
      repairPngChecksums(m.bytes);
      m.how += ", checksums repaired";
    }
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace robust
