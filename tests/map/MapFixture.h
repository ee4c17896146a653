#pragma once
// Launches the real game on a prepared store and waits on the map; touches go through the real dispatcher
// in design units. Each test starts a run of its own and closes it, as the host does, when it ends.
#include <map>

#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "map/Map.h"
#include "map/RollMenu.h"
#include "shell/AppEntry.h"
#include "shell/ObjCCalls.h"
#include "shell/ShellTestEnvironment.h"

class MapTest : public ShellTest {
 protected:
  void TearDown() override {
    shell::closeApplication();
    shell::resetAfterClose();
    ShellTest::TearDown();
  }

  struct Progress {
    int unlocked = 5;
    int last = 0;
    std::map<int, int> stars;  // level index -> stars
  };
  // Stores the progress, starts the game and runs until the map is on the stage.
  void launch(const Progress& p, float width = 640, float height = 960) {
    eng::Store& store = eng::Store::instance();
    store.setIntegerForKey("levelsCount", p.unlocked);
    store.setIntegerForKey("lastLevel", p.last);
    for (auto [level, stars] : p.stars) store.setIntegerForKey("starsCount" + std::to_string(level), stars);
    shell::surfaceCreated(int(width), int(height));
    run(3.5f);
    ASSERT_EQ(eng::Director::instance().getRunningScene(), Map::scene());
  }

  static RollMenu* roll() { return RollMenu::sharedInstance(); }
  static Map* map() { return Map::sharedInstance(); }

  static void touch(eng::TouchPhase phase, eng::Vec2 at) {
    eng::Director::instance().getTouchDispatcher().handleTouchAt(phase, 1, at);
  }
  static void step() { eng::Director::instance().mainLoop(1.0f / 60); }
  // Down at `from`, `steps` moves one frame apart to `to`, then up there.
  static void drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    touch(eng::TouchPhase::Began, from);
    for (int k = 1; k <= steps; ++k) {
      step();
      touch(eng::TouchPhase::Moved, from + (to - from) * (float(k) / float(steps)));
    }
    touch(eng::TouchPhase::Ended, to);
  }
  static void tap(eng::Vec2 at) {
    touch(eng::TouchPhase::Began, at);
    touch(eng::TouchPhase::Ended, at);
  }
  static eng::Vec2 onScreen(eng::Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); }
  // A tap on a button, and the frame that runs its action.
  static void press(eng::Node* n) {
    tap(onScreen(n));
    step();
  }
  // The menu's toggle in the top left corner of a 960-high window.
  static constexpr eng::Vec2 kToggle{41, 960 - 39};
  static void openMenu() {
    tap(kToggle);
    run(0.35f);
  }
  // The centre of a level's mark in window coordinates, where a player would tap it.
  static eng::Vec2 markOnScreen(int level) {
    eng::Sprite* mark = roll()->levelMark(level);
    return mark->getParent()->convertToWorldSpace(mark->getPosition());
  }
  // Puts the roll at rest at an offset.
  static void scrollTo(float offset) {
    roll()->stopAllActions();
    roll()->setPosition(0, offset);
  }
  int effectCount(const std::string& name) const {
    int n = 0;
    for (const auto& e : audio->effects) n += e.file == name;
    return n;
  }
};
