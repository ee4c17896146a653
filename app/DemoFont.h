#pragma once
// The demo's own bitmap font: blocky 5x7 glyphs written as an AngelCode .fnt with its page, so the demo
// exercises the same loading path as the game's fonts without depending on the shipped art.
#include <string>

namespace app::demo {

inline constexpr const char* kFontFile = "demo_font.fnt";
inline constexpr const char* kFontPage = "demo_font.png";
// Glyph cells are drawn with solid white blocks of this many pixels.
inline constexpr int kFontPixel = 3;

// Writes kFontFile and kFontPage into `dir`; false with a log line on failure.
bool writeDemoFont(const std::string& dir);

}  // namespace app::demo
