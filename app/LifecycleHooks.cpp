#include "LifecycleHooks.h"

#include "DemoScene.h"
#include "engine/Engine.h"
#include "map/Map.h"
#include "shell/AppEntry.h"

namespace app {

LifecycleHooks gameHooks() {
  return {
      [](int w, int h) { shell::surfaceCreated(w, h); },
      [] { shell::enteredBackground(); },
      [] { shell::willEnterForeground(); },
      [] {
        // As on a phone: back on the map closes what is open there, then leaves the game; elsewhere the
        // game has its own back buttons.
        if (shell::inMainMenu()) {
          if (!Map::sharedInstance()->closeForBack()) shell::closeApplication();
        } else {
          eng::logLine("Back: not on the map, ignored");
        }
      },
      [] { shell::closeApplication(); },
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
  };
}

}  // namespace app
