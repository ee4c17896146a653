#pragma once
// Pictures the demo paints in memory: plain squares, two-colour halves, a soft dot and a tiny atlas with
// one rotated and one trimmed frame.
#include "engine/Types.h"

namespace eng {
class SpriteFrame;
class Texture;
}  // namespace eng

namespace app::demo {

eng::Texture* solidTexture(eng::Color4B color, int width = 80, int height = 80);
// Left half `left`, right half `right`, 80x80.
eng::Texture* halvesTexture(eng::Color4B left, eng::Color4B right);
// White, alpha falling from the centre, 32x32.
eng::Texture* dotTexture();

struct DemoAtlas {
  eng::SpriteFrame* rotated;  // 40x20, green left half and orange right half, stored turned clockwise
  eng::SpriteFrame* trimmed;  // 60x60 source whose only pixels are a cyan 30x30 in the top-right quarter
};
inline constexpr eng::Color4B kFrameLeft{40, 200, 60, 255};
inline constexpr eng::Color4B kFrameRight{250, 140, 20, 255};
inline constexpr eng::Color4B kTrimColour{40, 230, 230, 255};
// Autoreleased frames on one atlas texture.
DemoAtlas makeDemoAtlas();

}  // namespace app::demo
