#pragma once
// The built asset folder as the generator's manifest describes it: files, and frames by atlas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

class BuiltAssets {
 public:
  // Read once per process: every test here asks the same questions of the same folder.
  static const BuiltAssets& instance() {
    static const BuiltAssets assets(QV_ASSET_DIR);
    return assets;
  }

  const std::set<std::string>& files() const { return files_; }
  const std::map<std::string, std::set<std::string>>& framesByAtlas() const { return frames_; }

  // A file in the flat asset folder (levels and strings are copied there beside the generated files).
  bool hasFile(const std::string& name) const {
    return files_.count(name) != 0 || std::filesystem::is_regular_file(dir_ / name);
  }
  bool atlasHas(const std::string& atlas, const std::string& frame) const {
    auto it = frames_.find(atlas);
    return it != frames_.end() && it->second.count(frame) != 0;
  }
  std::vector<std::string> atlasesHolding(const std::string& frame) const {
    std::vector<std::string> atlases;
    for (const auto& [atlas, names] : frames_)
      if (names.count(frame)) atlases.push_back(atlas);
    return atlases;
  }
  // The game asks for "x.mp3" or "y.m4a"; the asset folder ships the same stem as Ogg Vorbis.
  bool hasSound(const std::string& askedName) const {
    return hasFile(std::filesystem::path(askedName).replace_extension(".ogg").string());
  }

 private:
  explicit BuiltAssets(const std::filesystem::path& dir) : dir_(dir) {
    std::ifstream in(dir / "manifest.txt");
    EXPECT_TRUE(in) << "no manifest.txt in " << dir;
    std::string line;
    while (std::getline(in, line)) {
      size_t colon = line.find(": ");
      if (colon == std::string::npos)
        files_.insert(line);
      else
        frames_[line.substr(0, colon)].insert(line.substr(colon + 2));
    }
  }

  std::filesystem::path dir_;
  std::set<std::string> files_;
  std::map<std::string, std::set<std::string>> frames_;
};
