// Every name the game's own tables can produce exists in the built assets, frames in the atlas they are
// drawn from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "BuiltAssets.h"
#include "StringTable.h"
#include "level/LevelEditor.h"
#include "level/LevelResources.h"
#include "level/board_view/BrickStruct.h"
#include "particle_nodes/ParticleSystemAnim.h"

namespace {

// A cracked brick shows picture 0, 1 or 2 as its hits run out.
constexpr int kCrackPictures = 3;

// Builds the names for kinds 1 to kPictured, both ends included, through the function it is given,
// so bricks and glows share one walk. A cracked brick gives three names, pictures 0, 1 and 2; the
// other kinds give picture 0 alone.
std::vector<std::string> brickFrames(std::string (*frameName)(int, int)) {
  std::vector<std::string> names;
  for (int kind = 1; kind <= BrickKind::kPictured; ++kind) {
    const int pictures = kind == BrickKind::kCracked ? kCrackPictures : 1;
    for (int picture = 0; picture < pictures; ++picture) names.push_back(frameName(kind, picture));
  }
  return names;
}

std::vector<std::string> shardFrames() {
  std::vector<std::string> names;
  // typeNames and partCount are read with the same index, so their entries must stay in step.
  // partCount holds the last picture number, not a count: a 3 there gives _000 to _003, four
  // names.
  for (size_t type = 0; type < ParticleSystemAnim::typeNames.size(); ++type)
    for (int i = 0; i <= ParticleSystemAnim::partCount[type]; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "%s_%03d.png", ParticleSystemAnim::typeNames[type], i);
      names.push_back(name);
    }
  return names;
}

// The "PLAY" caption of every shipped language names a picture.
std::vector<std::string> playCaptionFrames() {
  std::vector<std::string> names;
  for (const auto& dir : std::filesystem::directory_iterator(QV_SOURCE_DIR "/assets/strings")) {
    const std::filesystem::path file = dir.path() / "strings.xml";
    // Folders that do not start with "values", or that hold no strings.xml, are passed over and
    // are no failure.
    if (!dir.path().filename().string().starts_with("values") || !std::filesystem::exists(file)) continue;
    std::optional<std::string> caption = host::StringTable::loadFile(file.string()).text("PLAY");
    // EXPECT, because gtest's ASSERT cannot be used in a function that returns a value; the check
    // below then keeps an empty caption from being read.
    EXPECT_TRUE(caption) << file << " has no PLAY";
    if (caption) names.push_back(*caption);
  }
  return names;
}

std::vector<std::string> fireballFrames() {
  std::vector<std::string> names;
  // Counts through the colours by number, so the kinds from kRed to kYellow must stay consecutive.
  for (int kind = BrickKind::kRed; kind <= BrickKind::kYellow; ++kind)
    names.push_back(traitsOf(kind).fireballPicture);
  return names;
}

// One row of the check. The names come from a function, so strings files and name tables are read
// when the test runs and not while the static table is being built.
struct FrameTable {
  const char* what;
  const char* atlas;
  std::function<std::vector<std::string>()> names;
};

const FrameTable kFrameTables[] = {
    {"brick pictures by kind", "bricks.plist", [] { return brickFrames(&LevelEditor::brickFrameName); }},
    {"brick glows by kind", "bricks.plist", [] { return brickFrames(&LevelEditor::glowFrameName); }},
    {"fireballs by colour", "ingame_parts.plist", fireballFrames},
    {"shard particle pictures", "particles.plist", shardFrames},
    {"play captions by language", "ingame_window.plist", playCaptionFrames},
};

class FrameTableTest : public ::testing::TestWithParam<FrameTable> {};

TEST_P(FrameTableTest, EveryNameIsAFrameOfItsAtlas) {
  const FrameTable& table = GetParam();
  const std::vector<std::string> names = table.names();
  // An empty list would pass the loop below without checking a single name.
  ASSERT_FALSE(names.empty()) << table.what;
  for (const std::string& name : names)
    EXPECT_TRUE(BuiltAssets::instance().atlasHas(table.atlas, name))
        << table.what << ": " << name << " is not in " << table.atlas;
}

// gtest numbers the instances by row, /0 for the brick pictures to /4 for the play captions, so a
// row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(CodeTables, FrameTableTest, ::testing::ValuesIn(kFrameTables));

TEST(CodeTables, EveryLevelEffectShipsAsTheSameStem) {
  for (const char* effect : level::kSoundEffects)
    EXPECT_TRUE(BuiltAssets::instance().hasSound(effect)) << effect;
}

// "bricks.plist" needs the file itself, "bricks.png" beside it and frames under that name in the
// manifest. The last is checked apart because hasFile also accepts a file that is merely in the
// folder.
TEST(CodeTables, EveryLoadedAtlasAndItsTextureAreBuilt) {
  const BuiltAssets& assets = BuiltAssets::instance();
  for (const char* atlas : level::kAtlasFiles) {
    EXPECT_TRUE(assets.hasFile(atlas)) << atlas;
    EXPECT_TRUE(assets.hasFile(std::filesystem::path(atlas).replace_extension(".png").string())) << atlas;
    EXPECT_TRUE(assets.framesByAtlas().count(atlas)) << atlas << " lists no frames in manifest.txt";
  }
}

// Asks the disk directly: hasFile says yes to whatever the manifest lists, so it could not fail
// here.
TEST(CodeTables, EveryFileTheManifestListsIsInTheAssetFolder) {
  for (const std::string& file : BuiltAssets::instance().files())
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(QV_ASSET_DIR) / file)) << file;
}

}  // namespace
