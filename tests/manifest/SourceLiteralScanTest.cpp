// A second net under the tables and the level run: every resource name written as a plain literal in the
// game's sources exists in the built assets (numbered names with a '%' are the tables' business).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "BuiltAssets.h"

namespace {

std::set<std::string> resourceLiterals() {
  const std::regex literal(R"re("([^"%\\\n]+\.(png|plist|fnt|mp3|m4a|xml))")re");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(QV_SOURCE_DIR "/Classes")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
      names.insert((*it)[1]);
  }
  return names;
}

bool isBuilt(const std::string& name) {
  const BuiltAssets& assets = BuiltAssets::instance();
  const std::string extension = std::filesystem::path(name).extension().string();
  if (extension == ".mp3" || extension == ".m4a") return assets.hasSound(name);
  return assets.hasFile(name) || !assets.atlasesHolding(name).empty();
}

TEST(SourceLiteralScan, EveryResourceLiteralInTheGameSourcesIsBuilt) {
  const std::set<std::string> names = resourceLiterals();
  // The level layer alone names its atlases and a few dozen pictures: an empty scan means a broken pattern.
  ASSERT_TRUE(names.count("bricks.plist")) << "the scan found " << names.size() << " names";
  for (const std::string& name : names) EXPECT_TRUE(isBuilt(name)) << name;
}

}  // namespace
