#include "LifecycleHooks.h"

#include "DemoScene.h"
#include "KeyFocus.h"
#include "LevelKeys.h"
#include "engine/Engine.h"
#include "map/Map.h"
#include "shell/AppEntry.h"
#include "shell/BackKey.h"
#include "widgets/ButtonFocus.h"

namespace app {

LifecycleHooks gameHooks() {
  return {
      [](int w, int h) { shell::surfaceCreated(w, h); },
      [] { shell::enteredBackground(); },
      [] { shell::willEnterForeground(); },
      [] {
        // As on a phone: back on the map closes what is open there, then leaves the game.
        if (shell::goBack() == shell::BackAnswer::LeaveGame) shell::closeApplication();
      },
      [] { shell::closeApplication(); },
      [] {
        // On the map the menu's toggle stands for pause: Start fans the menu out or folds it.
        if (shell::inMainMenu()) {
          widgets::tapButton(Map::sharedInstance()->toggleButton(), KeyFocus::kTouchId);
        } else if (!levelPause()) {
          eng::logLine("Pause: neither on the map nor on a level, ignored");
        }
      },
  };
}

LifecycleHooks demoHooks() {
  eng::Director& director = eng::Director::instance();
  return {
      [&director](int w, int h) {
        if (!director.hasView()) {
          director.setFrameSize({float(w), float(h)});
          director.runWithScene(demo::createDemoScene());
        } else {
          eng::NotificationCenter::instance().postNotification(eng::kEventComeToForeground);
        }
      },
      [&director] {
        director.stopAnimation();
        eng::Audio::instance().pauseAllEffects();
      },
      [&director] {
        director.startAnimation();
        eng::Audio::instance().resumeAllEffects();
      },
      [&director] { director.end(); },
      [&director] { director.end(); },
      {},
  };
}

}  // namespace app
