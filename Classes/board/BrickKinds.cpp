// The brick-kind table: one row a kind.
#include "board/BrickKinds.h"

#include <array>

namespace {
using namespace BrickKind;

// Builds the row of a colour brick. The goal colour is the 0-based colour index, so yellow, kind
// 5, counts for goal colour 4.
constexpr BrickTraits color(int kind, const char* picture, const char* glow, const char* fireball,
                            BrickTint trail) {
  // Fields not named here keep their defaults: with no blast, no hits to take and no stop to
  // spreading, a colour brick that isn't frozen breaks at the first hit and passes the explosion
  // to its side neighbours.
  return {.kind = kind,
          .liftable = true,
          .footMatch = FootMatch::Group,
          .startsCascade = true,
          .effect = BreakEffect::ColorBurst,
          .points = 10,
          .goalColor = kind - 1,
          .showsGlow = true,
          .picture = picture,
          .glowPicture = glow,
          .fireballPicture = fireball,
          .trail = trail};
}

// Rows are found by their `kind` field, not by position, so kSpentCracked (20) can follow kEmpty
// (11) directly. The designated initialisers must keep the order in which BrickTraits declares its
// fields, and the array size must grow with each new row or the table will not compile.
constexpr std::array<BrickTraits, 12> kTable = {{
    color(kRed, "brick_red.png", "brick_red_glow.png", "fireball_red.png", {0.980f, 0.020f, 0, 1}),
    color(kBlue, "brick_blue.png", "brick_blue_glow.png", "fireball_blue.png", {0.137f, 0.745f, 1, 1}),
    color(kGreen, "brick_green.png", "brick_green_glow.png", "fireball_green.png",
          {0.208f, 0.902f, 0.039f, 1}),
    color(kViolet, "brick_violet.png", "brick_violet_glow.png", "fireball_violet.png", {1, 0, 0.863f, 1}),
    color(kYellow, "brick_yellow.png", "brick_yellow_glow.png", "fireball_yellow.png", {1, 0.824f, 0, 1}),
    {.kind = kIce,
     .liftable = true,
     .footMatch = FootMatch::Group,
     .effect = BreakEffect::WhiteShards,
     .showsGlow = true,
     .picture = "brick_frozen.png",
     .glowPicture = "brick_frozen_glow.png"},
    {.kind = kLightning,
     .liftable = true,
     .liftedAlone = true,
     .footMatch = FootMatch::OverAnother,
     .blast = Blast::Column,
     .effect = BreakEffect::Lightning,
     .counter = SpecialCounter::Lights,
     .showsGlow = true,
     .picture = "brick_lightning.png",
     .glowPicture = "brick_lightning_glow.png"},
    // Metal shows no glow; its glow name only keeps the picture table indexed by kind.
    {.kind = kMetal,
     .effect = BreakEffect::GreyShards,
     .counter = SpecialCounter::Metal,
     .picture = "brick_metal.png",
     .glowPicture = "brick_metal.png"},
    {.kind = kCracked,
     .stopsSpreading = true,
     .takesHits = true,
     .pinsColumn = true,
     .effect = BreakEffect::GreyShards,
     .showsGlow = true,
     .picture = "brick_crack_%d.png",
     .glowPicture = "brick_crack_%d_glow.png"},
    {.kind = kBomb,
     .liftable = true,
     .liftedAlone = true,
     .footMatch = FootMatch::Always,
     .blast = Blast::Neighbours,
     .effect = BreakEffect::Bomb,
     .counter = SpecialCounter::Bombs,
     .showsGlow = true,
     .picture = "brick_bomb.png",
     .glowPicture = "brick_bomb1.png"},
    {.kind = kEmpty},
    // Only the exploding sprite of a crack at its last hit carries this kind.
    {.kind = kSpentCracked,
     .effect = BreakEffect::WhiteShards,
     .goalColor = kCrackGoalColor,
     .showsGlow = true,
     .glowPicture = "brick_crack_%d_glow.png"},
}};
}  // namespace

// A linear search over twelve rows. The reference points to static storage, so callers may hold it
// for as long as they like, as spreadFrom() does through its recursion.
const BrickTraits& traitsOf(int kind) {
  // Returned for kinds without a row, such as kRandom (77). Its own `kind` is 0, not the one asked
  // for, and its picture pointers are null.
  static constexpr BrickTraits kInert{};
  for (const BrickTraits& traits : kTable) {
    if (traits.kind == kind) return traits;
  }
  return kInert;
}
