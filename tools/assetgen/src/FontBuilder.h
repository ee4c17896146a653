#pragma once
// Bitmap fonts: glyphs rendered by FreeType, outlined and shaded, packed into an AngelCode text .fnt page.
#include <string>

#include "Canvas.h"
#include "Palette.h"

namespace assetgen {

struct Recipe;

struct FontSpec {
  std::string faceFile;
  int size = 24;  // pixel height of the em, one pixel per design unit
  Rgb fill{1, 1, 1};
  Rgb outline{0.1, 0.1, 0.2};
  int outlineWidth = 2;
};

struct BuiltFont {
  std::string fntText;
  Canvas page;
  int glyphCount = 0;
};

// Size and colour come from the name ("font_24pt_green.fnt"); size=, colour=, outline= override them.
FontSpec fontSpecFromRecipe(const Recipe& recipe);
BuiltFont buildFont(const FontSpec& spec, const std::string& pageFileName, const std::string& where);

}  // namespace assetgen
