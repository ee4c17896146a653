#pragma once
// What was generated: the manifest file, and the check that every name the game asks for exists.
#include <map>
#include <set>
#include <string>

#include "Recipe.h"

namespace assetgen {

struct Inventory {
  std::set<std::string> files;                               // every file written to the asset folder
  std::map<std::string, std::set<std::string>> atlasFrames;  // "bricks.plist" -> frame names
};

// One line per file, then "atlas.plist: frame.png" per frame; sorted so diffs stay readable.
std::string manifestText(const Inventory& inventory);

// A "required" recipe lists names the game asks for: "NAME frame [atlas=X]", "NAME file" or "NAME sound"
// (a sound asked as x.mp3 is shipped as x.ogg). A name that nothing produced fails its recipe line.
void checkRequired(const RecipeGroup& required, const Inventory& inventory);

// The shipped file of a sound the game asks for by another extension.
std::string shippedSoundName(const std::string& askedName);

}  // namespace assetgen
