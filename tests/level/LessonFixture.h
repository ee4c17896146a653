#pragma once
// Lessons and characters on the running scene: levels written from tables of columns at the lesson
// levels' indices, touches anywhere, and the lesson nodes read back.
#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/SpriteFrame.h"
#include "level/LevelEndFixture.h"
#include "widgets/LabelTTF.h"

class LessonTest : public LevelEndTest {
 public:
  static constexpr int kHighlightTag = 2002;
  static constexpr int kTargetTag = 3003;
  using BoardScenarioTest::levelXml;
  using BoardScenarioTest::openText;
  using BoardScenarioTest::press;
  using LevelEndTest::press;

  // Opens the level as the map does, before the scene comes on stage, and does not press Play; the clock
  // starts at 0.
  void load(const std::string& xml, int levelIndex) {
    writeLevel(xml, levelIndex);
    open(levelIndex);
    runScene();
    clock = 0;
  }
  // Adds attributes the column tables do not write (freezStep) to the level's parameters.
  static std::string withParams(std::string xml, const std::string& params) {
    xml.insert(xml.find("<param ") + 7, params + " ");
    return xml;
  }
  // Runs frames until `t` seconds after the load.
  void until(float t) {
    while (clock + 1e-4f < t) {
      step(1.0f / 60);
      clock += 1.0f / 60;
    }
  }
  void wait(float seconds) { until(clock + seconds); }

  std::string lessonLine() const {
    return layer->lessons().text() && layer->lessons().text()->lineCount() > 0
               ? layer->lessons().text()->line(1)->getString()
               : "";
  }
  int marks() const {
    int count = 0;
    for (eng::Node* child : layer->getChildren()) count += child->getTag() == kHighlightTag;
    return count;
  }
  eng::Node* mark() const { return layer->getChildByTag(kHighlightTag); }
  bool boardPaused() const {
    for (const auto& column : layer->board().columns()) {
      for (const auto& brick : column) {
        if (brick->sprite) return eng::Director::instance().getActionManager().isTargetPaused(brick->sprite);
      }
    }
    return false;
  }
  std::vector<std::vector<int>> board() const {
    std::vector<std::vector<int>> all;
    for (int c = 0; c < 8; ++c) all.push_back(kinds(c));
    return all;
  }
  // A finger on the screen at `at` (design units, y up).
  void touchAt(eng::Vec2 at) {
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    touches.handleTouchAt(eng::TouchPhase::Began, 1, at);
    touches.handleTouchAt(eng::TouchPhase::Ended, 1, at);
  }
  void tapNode(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    touchAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
  }
  // The sprite shows one of `format`'s frames first..last.
  static bool showsFrameOf(const eng::Sprite* sprite, const char* format, int first, int last) {
    for (int i = first; i <= last; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, format, i);
      if (sprite->displayFrame() == eng::SpriteFrameCache::instance().spriteFrameByName(name)) return true;
    }
    return false;
  }

  float clock = 0;
};
