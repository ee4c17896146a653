#pragma once
// What each brick kind does, in one table: every rule of the board and every picture lookup reads it, so a
// new kind is one row here plus its art.
#include <algorithm>
#include <cstdint>

// Brick kinds as level files and the board store them; colours 1..5 are colour indices 0..4.
namespace BrickKind {
constexpr int kRed = 1;
constexpr int kBlue = 2;
constexpr int kGreen = 3;
constexpr int kViolet = 4;
constexpr int kYellow = 5;
constexpr int kIce = 6;
constexpr int kLightning = 7;
constexpr int kMetal = 8;
constexpr int kCracked = 9;
constexpr int kBomb = 10;
constexpr int kEmpty = 11;
constexpr int kSpentCracked = 20;
constexpr int kRandom = 77;
constexpr int kColorCount = 5;
// Kinds 1..kPictured have a board picture.
constexpr int kPictured = 10;
// Goal colour of the crack goal.
constexpr int kCrackGoalColor = 5;
// Goal colours: the brick colours, then the crack goal.
constexpr int kGoalColors = kCrackGoalColor + 1;
constexpr bool isColor(int kind) {
  return kind >= kRed && kind <= kYellow;
}
}  // namespace BrickKind

// When a landing foot of this kind breaks at once.
enum class FootMatch : uint8_t {
  Never,        // holes, ice, metal, cracks
  Group,        // four touching bricks of the kind
  Always,       // a bomb
  OverAnother,  // lightning: when the column holds at least one more record
};

// What the brick's own break does to its neighbours.
enum class Blast : uint8_t { None, Column, Neighbours };

// What is shown, and counted down, when the brick's delayed explosion comes.
enum class BreakEffect : uint8_t {
  None,         // holes: nothing at all
  ColorBurst,   // colour shards, points, goals, the boss
  GreyShards,   // metal, and a crack that survived a hit
  WhiteShards,  // ice, and a crack at its last hit
  Bomb,         // the explosion animation
  Lightning,    // the column flash
};

// The special-brick counter a kind takes from when it leaves the board.
enum class SpecialCounter : uint8_t { None, Lights, Bombs, Metal };

// Adds `delta` to the one of three counts that a counter names (none for None), never below 0.
inline void addToCount(SpecialCounter counter, int delta, int& lights, int& bombs, int& metal) {
  int* count = nullptr;
  switch (counter) {
    case SpecialCounter::Lights:
      count = &lights;
      break;
    case SpecialCounter::Bombs:
      count = &bombs;
      break;
    case SpecialCounter::Metal:
      count = &metal;
      break;
    case SpecialCounter::None:
      return;
  }
  *count = std::max(0, *count + delta);
}

// A colour as the particle systems take it, red, green, blue and alpha in 0..1.
struct BrickTint {
  float r = 1, g = 1, b = 1, a = 1;
};

struct BrickTraits {
  int kind = 0;
  bool liftable = false;     // may be lifted from a column's foot (unless frozen)
  bool liftedAlone = false;  // a lift takes it and nothing above it
  FootMatch footMatch = FootMatch::Never;
  bool startsCascade = false;   // a brick that moved up may start a new wave
  bool stopsSpreading = false;  // a colour explosion takes it but goes no further through it
  bool takesHits = false;       // loses one `crack` per hit instead of breaking at once
  Blast blast = Blast::None;
  bool pinsColumn = false;  // it and what hangs below it keep their rows
  BreakEffect effect = BreakEffect::None;
  SpecialCounter counter = SpecialCounter::None;
  int points = 0;
  int goalColor = -1;      // the collect goal it counts for, -1 for none
  bool showsGlow = false;  // a glow over it while it is lifted or explodes
  // Atlas frames; a "%d" takes a cracked brick's picture number. Null for kinds without a picture.
  const char* picture = nullptr;
  const char* glowPicture = nullptr;
  // The fireball a colour brick sends to its goal; null for kinds without a colour.
  const char* fireballPicture = nullptr;
  // The trail of a lifted group of the kind in flight: white for kinds without a colour.
  BrickTint trail{};
};

// The traits of a kind; an unknown kind reads as an inert one without pictures.
const BrickTraits& traitsOf(int kind);
