#pragma once
// Small white pictograms drawn on buttons and indicators, centred on (cx, cy) within size s.
#include <cairo.h>

#include <string>

namespace assetgen {

struct Recipe;

// Fills or strokes the named icon in the current source colour; an unknown icon fails the recipe.
void paintIcon(cairo_t* cr, const Recipe& recipe, const std::string& icon, double cx, double cy, double s);

}  // namespace assetgen
