#include "LevelKeys.h"

#include "KeyFocus.h"
#include "engine/Director.h"
#include "level/LevelEditor.h"
#include "level/LevelWindowTags.h"
#include "widgets/ButtonFocus.h"

namespace app {
namespace {

LevelEditor* runningLevel() {
  eng::Scene* scene = LevelEditor::getScene();
  if (!scene || eng::Director::instance().getRunningScene() != scene) return nullptr;
  return LevelEditor::sharedInstance();
}

// The window's way back to the map: its close button in the start state, its menu button otherwise.
TouchableSprite* wayBack(TouchableSprite* window) {
  for (int tag : {level::kCloseButtonTag, level::kMenuButtonTag}) {
    auto* button = dynamic_cast<TouchableSprite*>(window->getChildByTag(tag));
    if (button && button->eng::Node::isVisible()) return button;
  }
  return nullptr;
}

}  // namespace

bool levelBack() {
  LevelEditor* level = runningLevel();
  if (!level) return false;
  TouchableSprite* window = level->levelWindow;
  const bool windowShown = window && window->getOpacity() > level::kClosedOpacity;
  if (level->paused || !windowShown) {
    level->pausePressed(level->pauseButton);
  } else {
    widgets::tapButton(wayBack(window), KeyFocus::kTouchId);
  }
  return true;
}

bool levelPause() {
  LevelEditor* level = runningLevel();
  if (!level) return false;
  level->pausePressed(level->pauseButton);
  return true;
}

}  // namespace app
