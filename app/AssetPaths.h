#pragma once
// Where the program finds its shipped assets and keeps the player's data.
#include <string>

namespace app {

// An installed program ("<prefix>/bin/quorvex") uses "<prefix>/share/quorvex/assets"; a program in the build
// tree uses the build's asset folder (QV_ASSET_DIR), else "<folder of the program>/../assets".
std::string shippedAssetDir();
// Empty when `dir` holds the game's assets; otherwise what a player should be told.
std::string missingAssetsMessage(const std::string& dir);
// The user's data folder for the game (SDL_GetPrefPath), "." when SDL cannot name one.
std::string defaultDataDir();

}  // namespace app
