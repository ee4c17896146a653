/*
 * Turns the back key into one action for the screen in front. On the map, either the map handles
 * it or the answer is LeaveGame. On a running level it presses pause or taps the open window's own
 * button, so the key and a touch share one path. Anywhere else it is ignored.
 */
#include "shell/BackKey.h"

#include "engine/Log.h"
#include "level/window/LevelWindowTags.h"
#include "map/Map.h"
#include "shell/AppEntry.h"
#include "shell/DevEntry.h"
#include "widgets/ButtonFocus.h"
#include "widgets/TouchableSprite.h"

namespace shell {
namespace {

// The window's way back to the map: its close button in the start state, its menu button otherwise.
TouchableSprite* wayBack(TouchableSprite* window) {
  for (int tag : {level::kCloseButtonTag, level::kMenuButtonTag}) {
    auto* button = dynamic_cast<TouchableSprite*>(window->getChildByTag(tag));
    if (button && button->eng::Node::isVisible()) return button;
  }
  return nullptr;
}

void levelBack() {
  TouchableSprite* window = dev::levelWindow();
  const bool windowShown = window && window->getOpacity() > level::kClosedOpacity;
  // A window at or below kClosedOpacity counts as closed. While the level is paused the key goes
  // to pressLevelPause() even if a window shows.
  if (dev::levelPaused() || !windowShown) {
    dev::pressLevelPause();
  } else {
    widgets::tapButton(wayBack(window), widgets::kSynthesisedTouchId);
  }
}

}  // namespace

BackAnswer goBack() {
  if (inMainMenu())
    return Map::sharedInstance()->closeForBack() ? BackAnswer::Handled : BackAnswer::LeaveGame;
  if (dev::levelRuns()) {
    levelBack();
    return BackAnswer::Handled;
  }
  eng::logLine("Back: neither on the map nor on a level, ignored");
  return BackAnswer::Ignored;
}

}  // namespace shell
