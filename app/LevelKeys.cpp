#include "LevelKeys.h"

#include "KeyFocus.h"
#include "level/LevelWindowTags.h"
#include "shell/DevEntry.h"
#include "widgets/ButtonFocus.h"
#include "widgets/TouchableSprite.h"

namespace app {
namespace {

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
  if (!shell::dev::levelRuns()) return false;
  TouchableSprite* window = shell::dev::levelWindow();
  const bool windowShown = window && window->getOpacity() > level::kClosedOpacity;
  if (shell::dev::levelPaused() || !windowShown) {
    shell::dev::pressLevelPause();
  } else {
    widgets::tapButton(wayBack(window), KeyFocus::kTouchId);
  }
  return true;
}

bool levelPause() {
  if (!shell::dev::levelRuns()) return false;
  shell::dev::pressLevelPause();
  return true;
}

}  // namespace app
