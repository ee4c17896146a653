#pragma once
// The renderer's demo: one scene with every kind of drawing node, at fixed places, so a screenshot shows
// at a glance whether each one draws right. The render tests check pixels at these places.
#include <string>

#include "engine/Types.h"

namespace eng {
class Scene;
}

namespace app::demo {

inline constexpr eng::Size kDesign{640, 1136};
inline constexpr eng::Color4B kBackground{30, 30, 40, 255};

// Centres (design units, y up) of the pieces.
inline constexpr eng::Vec2 kPlainSprite{80, 1030};      // red 80x80
inline constexpr eng::Vec2 kTintedSprite{200, 1030};    // white texture tinted green, half opacity
inline constexpr eng::Vec2 kFlippedSprite{320, 1030};   // yellow|blue halves, flipped in x: blue|yellow
inline constexpr eng::Vec2 kRotatedSprite{440, 1030};   // a white 100x20 bar turned 90 degrees: upright
inline constexpr eng::Vec2 kAdditiveSquare{560, 1030};  // red added onto blue: magenta
inline constexpr float kSquare = 80;

inline constexpr eng::Vec2 kRotatedFrame{100, 900};  // atlas frame stored turned: green left, orange right
inline constexpr eng::Vec2 kTrimmedFrame{260, 900};  // 60x60 source, cyan only in its top-right quarter
inline constexpr eng::Vec2 kBatch{420, 900};         // a sprite batch of three rotated frames in a row

inline constexpr eng::Rect kGradient{0, 750, 640, 60};  // red at the left to blue at the right

inline constexpr eng::Vec2 kBitmapLabel{320, 680};
inline constexpr eng::Vec2 kSystemLabel{320, 610};
inline constexpr const char* kBitmapText = "QUORVEX DEMO 2048";

inline constexpr eng::Vec2 kRadialTimer{120, 470};    // white 100x100, 75 %: the 9-to-12 quarter stays empty
inline constexpr eng::Vec2 kBarTimer{330, 470};       // yellow 160x40, 50 % from the left
inline constexpr eng::Vec2 kRenderTexture{530, 470};  // 100x100 purple, white 50x50 in its bottom-left
inline constexpr eng::Color4B kRenderTextureClear{128, 0, 128, 255};

inline constexpr eng::Vec2 kParticles{120, 280};
inline constexpr eng::Rect kTable{260, 200, 340, 200};  // cells 340x60, scrolled 30 down into the list
inline constexpr float kTableCellHeight = 60;
inline constexpr float kTableScroll = 30;

inline constexpr eng::Rect kTapTarget{240, 60, 160, 100};  // red; a touch inside turns it green

// Writes the demo's generated resources (its bitmap font) into `dir`, which must be on the search paths
// before the scene is made.
bool writeDemoResources(const std::string& dir);
// Sets the design resolution and builds the scene (autoreleased).
eng::Scene* createDemoScene();

}  // namespace app::demo
