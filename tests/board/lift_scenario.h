#pragma once
// Board scenarios on the running level scene: a level written from a table of columns (or a fixture file),
// touches on columns, and the board read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "level/LevelSceneFixture.h"

struct BoardSettings {
  int maxStep = 0;
  int maxScore = 0;
  int randColor = 5;
  float rowTime = 1000;  // no row unless a test asks for one
  int maxBombs = 0, maxLights = 0, maxSteal = 0;
  int maxBossHealth = 0, bossMaxColors = 0;
};

class BoardScenarioTest : public LevelSceneTest {
 protected:
  static constexpr float kTouchY = 400;  // well below the HUD band

  // Columns top first, bricks separated by spaces: "1" a red, "1f" a frozen red, "9c2" a crack with 2 hits
  // left, "11" a hole.
  void openColumns(const std::vector<std::string>& columns, BoardSettings settings = {}) {
    openText(levelXml(columns, settings));
  }

  static std::string levelXml(const std::vector<std::string>& columns, const BoardSettings& settings) {
    std::ostringstream xml;
    xml << "<param maxScore=\"" << settings.maxScore << "\" maxStep=\"" << settings.maxStep
        << "\" randColor=\"" << settings.randColor << "\" ADD_ONE_ROW_TIME=\"" << settings.rowTime
        << "\" maxBombs=\"" << settings.maxBombs << "\" maxLights=\"" << settings.maxLights
        << "\" maxSteal=\"" << settings.maxSteal << "\" maxBossHealth=\"" << settings.maxBossHealth
        << "\" bossMaxColors=\"" << settings.bossMaxColors << "\"/>\n<briks>\n";
    for (const std::string& column : columns) xml << "  <c>" << cellsOf(column) << "</c>\n";
    for (size_t c = columns.size(); c < 8; ++c) xml << "  <c></c>\n";
    xml << "</briks>\n<collect/>\n";
    return xml.str();
  }

  // A fixture level of tests/fixtures/board, opened as an ordinary level.
  void openFixture(const std::string& name) {
    std::ifstream in(std::string(QV_FIXTURE_DIR "/board/") + name);
    ASSERT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    openText(text.str());
  }

  void tap(int column) {
    press(column);
    release(column);
  }
  void press(int column) { touch(eng::TouchPhase::Began, column); }
  void drag(int column) { touch(eng::TouchPhase::Moved, column); }
  void release(int column) { touch(eng::TouchPhase::Ended, column); }

  // Lift at `from`, drop at `to` by tapping, and let the group land and the board settle.
  void move(int from, int to, float settle = 3) {
    tap(from);
    tap(to);
    advance(settle);
  }

  std::vector<int> kinds(int column) const {
    std::vector<int> out;
    for (const auto& brick : layer->board().columns()[static_cast<size_t>(column)])
      out.push_back(brick->kind);
    return out;
  }

  int played(const std::string& effect) const {
    int count = 0;
    for (const auto& e : audio->effects) count += e.file == effect;
    return count;
  }

  float columnX(int column) const {
    return layer->board().boardLeftX() + 80.0f * static_cast<float>(column) + 40;
  }

 protected:
  static std::string cellsOf(const std::string& column) {
    std::istringstream words(column);
    std::string word, out;
    while (words >> word) {
      int kind = std::stoi(word);
      bool frozen = word.find('f') != std::string::npos;
      size_t crackAt = word.find('c');
      int crack = crackAt == std::string::npos ? 0 : std::stoi(word.substr(crackAt + 1));
      if (!out.empty()) out += ",";
      out += std::to_string(kind) + "," + (frozen ? "1" : "0") + "," + std::to_string(crack);
    }
    return out;
  }

  // Writes the level file of that index where the next open finds it.
  void writeLevel(const std::string& text, int levelIndex) {
    const std::string dir = std::string(QV_BINARY_DIR "/board_scenarios/") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    char name[32];
    std::snprintf(name, sizeof name, "/Level_%03d.xml", levelIndex + 1);
    std::ofstream(dir + name) << text;
    eng::Files::instance().setSearchPaths({dir, QV_ASSET_DIR});
  }

  // Level index 1 unless asked: an ordinary level, without the first lesson's rules.
  void openText(const std::string& text, int levelIndex = 1) {
    writeLevel(text, levelIndex);
    runScene();
    open(levelIndex);
    advance(0.7f);  // the start window flies in
    layer->playButtonPressed(nullptr);
    advance(0.5f);  // play resumes 0.4 s after Play
    ASSERT_FALSE(layer->flow().playStopped());
  }

  void touch(eng::TouchPhase phase, int column) {
    eng::Director::instance().getTouchDispatcher().handleTouchAt(phase, 1, {columnX(column), kTouchY});
  }
};
