#include "AssetPaths.h"

#include <SDL.h>

#include <filesystem>

namespace app {

std::string shippedAssetDir() {
  std::error_code ec;
#ifdef QV_ASSET_DIR
  if (std::filesystem::is_directory(QV_ASSET_DIR, ec)) return QV_ASSET_DIR;
#endif
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "assets";
  return (exe.parent_path().parent_path() / "assets").string();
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
