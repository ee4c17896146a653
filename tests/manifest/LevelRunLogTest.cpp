// Names scattered through the code as literals are checked by running the game: the splash, every shipped
// level with some moves, and the map, with no log line about a missing frame, file, font or sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "BuiltAssets.h"
#include "engine/Touch.h"
#include "level/LevelEditor.h"
#include "map/Map.h"
#include "shell/AppEntry.h"
#include "shell/ShellTestEnvironment.h"

namespace {

// The engine's and the widgets' own words for a resource they could not find or use.
const char* const kMissingResourceLines[] = {
    "no frame named",                     // SpriteFrameCache
    "was not found in the search paths",  // Files, textures, atlases, fonts
    "cannot open",                        // Files
    "not a usable PNG",                   // Texture, TextureCache
    "SpriteFrameCache: atlas",            // an atlas that does not read
    "BitmapFont:",                        // a font file that does not read
    "has no glyph",                       // a text the font cannot show
    "Particle definition",                // an emitter that does not read
    "TouchableSprite: no picture",        // a button without its frame
    "SystemLabel: font file",             // a system font name without its file
    "Audio: no sound file",               // a sound without its shipped file
};

constexpr float kTouchY = 400;  // well below the HUD band
constexpr float kMoveSettle = 1.5f;
constexpr int kColumnStride = 3;  // drop three columns over, so groups meet other colours

std::vector<int> shippedLevelIndices() {
  std::vector<int> indices;
  const std::regex levelName(R"(Level_(\d{3})\.xml)");
  for (const auto& entry : std::filesystem::directory_iterator(QV_ASSET_DIR)) {
    std::smatch match;
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, match, levelName)) indices.push_back(std::stoi(match[1]) - 1);
  }
  std::sort(indices.begin(), indices.end());
  return indices;
}

class LevelRunLogTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (Map::sharedInstance() || eng::Director::instance().hasView())
      GTEST_SKIP() << "launching needs a process of its own; run through ctest";
  }
  // The scenes go before the process's statics, which their particle systems still observe.
  void TearDown() override {
    LevelEditor::releaseSharedScene();
    eng::Director::instance().reset();
    ShellTest::TearDown();
  }

  static void tapColumn(const LevelEditor& layer, int column) {
    const eng::Vec2 at{
        layer.board().boardLeftX() + LevelEditor::kColumnWidth * (static_cast<float>(column) + 0.5f),
        kTouchY};
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    touches.handleTouchAt(eng::TouchPhase::Began, 1, at);
    touches.handleTouchAt(eng::TouchPhase::Ended, 1, at);
  }

  static void playLevel(LevelEditor& layer, int levelIndex) {
    eng::Node* sender = eng::Node::create();
    sender->setTag(levelIndex);
    layer.openLevel(sender);
    run(1);
    layer.playButtonPressed(nullptr);
    run(0.5f);
    for (int column = 0; column < LevelEditor::kColumns; ++column) {
      tapColumn(layer, column);
      tapColumn(layer, (column + kColumnStride) % LevelEditor::kColumns);
      run(kMoveSettle);
    }
  }

  std::vector<std::string> soundsAskedFor() const {
    std::vector<std::string> names = audio->loaded;
    for (const auto& effect : audio->effects) names.push_back(effect.file);
    for (const std::string& call : audio->calls)
      if (call.starts_with("preloadMusic ")) names.push_back(call.substr(call.find(' ') + 1));
    if (!audio->music.empty()) names.push_back(audio->music);
    return names;
  }
};

TEST_F(LevelRunLogTest, SplashEveryShippedLevelAndTheMapAskForNothingMissing) {
  host->texts["PLAY"] = "play_text_en.png";
  shell::surfaceCreated(640, 960);  // a first start goes from the splash straight into level 1
  run(4);
  ASSERT_EQ(eng::Director::instance().getRunningScene(), LevelEditor::getScene());
  LevelEditor& layer = *LevelEditor::sharedInstance();
  const std::vector<int> levels = shippedLevelIndices();
  ASSERT_FALSE(levels.empty());
  for (int index : levels) playLevel(layer, index);
  eng::Director::instance().replaceScene(Map::scene());
  run(2);

  for (const std::string& line : log.lines())
    for (const char* fragment : kMissingResourceLines)
      EXPECT_EQ(line.find(fragment), std::string::npos) << line;
  const std::vector<std::string> sounds = soundsAskedFor();
  EXPECT_FALSE(audio->effects.empty()) << "the moves should have made some sound";
  for (const std::string& sound : sounds) EXPECT_TRUE(BuiltAssets::instance().hasSound(sound)) << sound;
}

}  // namespace
