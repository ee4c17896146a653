#pragma once
// Named colours of the game's art and small colour arithmetic.
#include <string>

namespace assetgen {

struct Recipe;

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighten(Rgb c, double t) {
  return mix(c, {1, 1, 1}, t);
}
inline Rgb darken(Rgb c, double t) {
  return mix(c, {0, 0, 0}, t);
}

// The colour a recipe names under `key` (e.g. colour=green); an unknown name fails the recipe.
Rgb namedColour(const Recipe& recipe, const std::string& key, const std::string& fallback);
bool isNamedColour(const std::string& name);

}  // namespace assetgen
