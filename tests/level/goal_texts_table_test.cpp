// The goal text of every shipped level in every shipped language, as the start window shows it, kept in
// docs/goal-texts.md for reading. The table is written from the game itself: run this test with
// QV_WRITE_GOAL_TEXTS=1 to write it anew after a level or a text changed, then read the difference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "LevelSceneFixture.h"
#include "StringTable.h"
#include "level/LayoutChecks.h"

namespace {

constexpr int kLevels = 69;
constexpr const char* kTable = QV_SOURCE_DIR "/docs/goal-texts.md";
// The board stream is seeded so before each level: goal and boss colours drawn at random are the same in
// every run of this table.
constexpr uint32_t kSeed = 1;

struct Language {
  std::string name, folder;
};

std::string cell(const std::string& text) {
  std::string out;
  for (char c : text)
    out += c == '\n' ? std::string("<br>") : c == '|' ? std::string("\\|") : std::string(1, c);
  return out;
}

class GoalTexts : public LevelSceneTest {
 public:
  void SetUp() override {
    LevelSceneTest::SetUp();
    eng::Files::instance().setSearchPaths({QV_ASSET_DIR});
  }
};

TEST_F(GoalTexts, TheTableInTheDocsIsWhatTheGameShows) {
  const std::vector<Language> languages = {
      {"English", "values"}, {"Deutsch", "values-de"}, {"Español", "values-es"}, {"Français", "values-fr"}};
  ASSERT_EQ(languages.size(), layout::shippedLanguages().size()) << "a shipped language is missing here";
  std::vector<host::StringTable> tables;
  for (const Language& l : languages)
    tables.push_back(
        host::StringTable::loadFile(QV_SOURCE_DIR "/assets/strings/" + l.folder + "/strings.xml"));

  std::ostringstream table;
  table << "# The goal texts of the 69 levels\n\n"
           "What the start window of each level says, in each shipped language. Goal and boss colours are\n"
           "drawn at random when a level opens; this table shows the draw of seed "
        << kSeed
        << ". Written by\n"
           "`QV_WRITE_GOAL_TEXTS=1 build/dev/tests/test_level --gtest_filter='GoalTexts.*'`; the same test\n"
           "fails while this file differs from what the game composes. A line break of the window is "
           "`<br>`.\n\n"
           "| Level |";
  for (const Language& l : languages) table << " " << l.name << " |";
  table << "\n|---|";
  for (size_t i = 0; i < languages.size(); ++i) table << "---|";
  table << "\n";
  for (int index = 0; index < kLevels; ++index) {
    eng::seedRandom(kSeed);
    open(index);
    const level::GoalTextInput goals = layer->levelGoals();
    table << "| " << index + 1 << " |";
    for (const host::StringTable& strings : tables) {
      auto lookup = [&](const char* key) {
        const std::optional<std::string> text = strings.text(key);
        EXPECT_TRUE(text) << "no text for " << key;
        return text.value_or(key);
      };
      table << " " << cell(level::composeGoalText(goals, lookup)) << " |";
    }
    table << "\n";
  }

  if (std::getenv("QV_WRITE_GOAL_TEXTS")) {
    std::ofstream(kTable, std::ios::binary) << table.str();
  }
  std::ifstream in(kTable, std::ios::binary);
  std::stringstream shipped;
  shipped << in.rdbuf();
  EXPECT_EQ(shipped.str(), table.str()) << "docs/goal-texts.md is out of date: write it anew (see its head)";
}

}  // namespace
