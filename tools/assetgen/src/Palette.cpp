/*
 * Blends colours and turns the colour names in recipes into values through one constant table,
 * built on first use.
 */
#include "Palette.h"

#include <map>

#include "Recipe.h"

namespace assetgen {

// t = 0 gives a and t = 1 gives b. Nothing is clamped, so a t outside that range runs past the two
// colours. From 0.2 to 0.6 with t = 0.25 a channel becomes 0.3.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

namespace {

const std::map<std::string, Rgb>& palette() {
  // The five brick colours follow the game's particle colours so shards match their bricks.
  static const std::map<std::string, Rgb> colours = {
      {"red", {0.93, 0.12, 0.10}},    {"blue", {0.14, 0.58, 0.98}},   {"green", {0.24, 0.80, 0.10}},
      {"violet", {0.72, 0.20, 0.90}}, {"yellow", {1.00, 0.80, 0.06}}, {"white", {0.96, 0.97, 1.00}},
      {"gold", {1.00, 0.76, 0.16}},   {"ice", {0.62, 0.88, 1.00}},    {"steel", {0.60, 0.64, 0.70}},
      {"orange", {1.00, 0.52, 0.08}}, {"navy", {0.12, 0.16, 0.42}},   {"gray", {0.55, 0.56, 0.60}},
      {"stone", {0.82, 0.80, 0.86}},  {"pink", {1.00, 0.45, 0.66}},   {"teal", {0.10, 0.72, 0.70}},
      {"brown", {0.55, 0.34, 0.18}},  {"black", {0.05, 0.05, 0.08}},  {"cream", {1.00, 0.95, 0.82}},
  };
  return colours;
}

}  // namespace

bool isNamedColour(const std::string& name) {
  return palette().count(name) != 0;
}

// The fallback is a colour name as well and goes through the same lookup, so a misspelt one fails
// the recipe just as a wrong value in the recipe does.
Rgb namedColour(const Recipe& recipe, const std::string& key, const std::string& fallback) {
  std::string name = recipe.text(key, fallback);
  auto it = palette().find(name);
  if (it == palette().end()) recipe.fail("unknown colour '" + name + "'");
  return it->second;
}

}  // namespace assetgen
