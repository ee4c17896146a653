#pragma once
// Words painted into pictures (captions, logo, "+10") in the game's rounded bold face.
#include <cairo.h>

#include <string>

#include "Palette.h"

namespace assetgen {

struct TextStyle {
  double size = 24;
  Rgb fill{1, 1, 1};
  Rgb outline{0, 0, 0};
  double outlineWidth = 0;  // 0: no outline
  bool gradient = true;     // lighter top, as the bitmap fonts
};

// Draws `text` centred on cx with its baseline at y.
void paintText(cairo_t* cr, const std::string& text, double cx, double y, const TextStyle& style);
// Width of the text in the same face and size.
double textWidth(cairo_t* cr, const std::string& text, double size);

}  // namespace assetgen
