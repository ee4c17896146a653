/*
 * Maps a recipe's face name to an installed font file, with comfortaa as the default.
 */
#include "FontFiles.h"

#include "Recipe.h"

namespace assetgen {

std::string fontFileForFace(const Recipe& recipe) {
  std::string face = recipe.text("face", "comfortaa");
  if (face == "comfortaa") return kComfortaaBold;
  if (face == "dejavu") return kDejaVuSansBold;
  // Nothing is returned after this call, so fail must not return.
  recipe.fail("unknown font face '" + face + "'");
}

}  // namespace assetgen
