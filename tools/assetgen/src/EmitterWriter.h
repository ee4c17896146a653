#pragma once
// Particle definitions: emitter parameters from a recipe line written as a property list.
#include <string>

namespace assetgen {

struct Recipe;

// Every emitter key is written (recipe value or a quiet default); an unknown key fails the recipe.
std::string emitterPlist(const Recipe& recipe);

}  // namespace assetgen
