#pragma once
// What the layout tables share: the shipped languages, the frames that pick each design size, and boxes
// that must keep apart or inside one another.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace layout {

// Languages as the desktop host names them: "values" is English, "values-xx" is xx.
inline std::vector<std::string> shippedLanguages() {
  std::vector<std::string> languages;
  for (const auto& entry : std::filesystem::directory_iterator(QV_SOURCE_DIR "/assets/strings")) {
    const std::string folder = entry.path().filename().string();
    if (folder == "values") languages.push_back("en");
    if (folder.rfind("values-", 0) == 0) languages.push_back(folder.substr(7));
  }
  std::sort(languages.begin(), languages.end());
  return languages;
}

// Frames whose aspect makes the design resolution pick each of its three design sizes.
inline const std::vector<eng::Size> kDesignFrames = {{640, 1136}, {768, 1024}, {640, 960}};

// Boxes that share more than an edge.
inline bool overlap(const eng::Rect& a, const eng::Rect& b, float slack = 0.01f) {
  return a.minX() + slack < b.maxX() && b.minX() + slack < a.maxX() && a.minY() + slack < b.maxY() &&
         b.minY() + slack < a.maxY();
}

inline bool inside(const eng::Rect& inner, const eng::Rect& outer, float slack = 0.01f) {
  return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
         inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

inline std::string describe(const eng::Rect& r) {
  return "[" + std::to_string(r.minX()) + ".." + std::to_string(r.maxX()) + "] x [" +
         std::to_string(r.minY()) + ".." + std::to_string(r.maxY()) + "]";
}

}  // namespace layout
