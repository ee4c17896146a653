#pragma once
// One cell of the board. Records are owned by their column; the sprites by the node tree.
namespace eng {
class Sprite;
}

struct brickStruct {
  eng::Sprite* sprite = nullptr;           // the picture in a column; null for an empty cell
  eng::Sprite* explodingSprite = nullptr;  // taken off the brick when it starts to explode
  eng::Sprite* glowSprite = nullptr;       // shown over the exploding sprite
  eng::Sprite* iceSprite = nullptr;        // child of `sprite` while frozen
  int kind = 0;
  bool visited = false;    // match search mark
  bool exploding = false;  // part of the explosion being prepared
  bool shifted = false;    // moved up under a destroyed brick: tested again for a cascade
  bool frozen = false;
  int crack = 0;  // hits a cracked brick can still take
};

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
// Goal colour of the crack goal.
constexpr int kCrackGoalColor = 5;
constexpr bool isColor(int kind) {
  return kind >= kRed && kind <= kYellow;
}
}  // namespace BrickKind
