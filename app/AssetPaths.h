#pragma once
// Where the program finds its shipped assets and keeps the player's data.
#include <string>

namespace app {

// The build's asset folder (QV_ASSET_DIR) when it exists, else "<folder of the program>/../assets".
std::string shippedAssetDir();
// The user's data folder for the game (SDL_GetPrefPath), "." when SDL cannot name one.
std::string defaultDataDir();

}  // namespace app
