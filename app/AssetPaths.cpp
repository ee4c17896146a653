#include "AssetPaths.h"

#include <SDL.h>

#include <filesystem>

namespace app {
namespace {

namespace fs = std::filesystem;

// A file every part of the game needs: when it is there, the rest of the assets are too.
constexpr const char* kTellTaleAsset = "bricks.plist";

}  // namespace

std::string shippedAssetDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Installed: the data folder beside bin/ decides, even when its assets have gone missing.
  if (!ec && fs::is_directory(exe.parent_path().parent_path() / "share" / "quorvex", ec))
    return (exe.parent_path().parent_path() / "share" / "quorvex" / "assets").string();
#ifdef QV_ASSET_DIR
  if (fs::is_directory(QV_ASSET_DIR, ec)) return QV_ASSET_DIR;
#endif
  if (exe.empty()) return "assets";
  return (exe.parent_path().parent_path() / "assets").string();
}

std::string missingAssetsMessage(const std::string& dir) {
  std::error_code ec;
  if (fs::is_regular_file(fs::path(dir) / kTellTaleAsset, ec)) return "";
  return "the game's pictures and sounds are missing: no " + std::string(kTellTaleAsset) + " in " + dir +
         ". Reinstall the game, or build it again (the build generates them).";
}

std::string defaultDataDir() {
  char* pref = SDL_GetPrefPath("Quorvex", "quorvex");
  if (!pref) return ".";
  std::string dir(pref);
  SDL_free(pref);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace app
