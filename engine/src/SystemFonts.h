#pragma once
// Font files for system-font labels: names resolved through "fonts.alias", faces opened once with FreeType.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace eng {

// Used when there is no alias file at all, or the one it names cannot be found.
inline constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The font file for a label's font name.
std::string resolveSystemFontPath(const std::string& fontName);
// The face of a font file, opened on first use; null with a log line when FreeType cannot open it.
FT_Face systemFontFace(const std::string& path);

}  // namespace eng
