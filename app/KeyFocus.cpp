/*
 * Works out which button or level mark has the key focus, then taps it or puts the ring on it. The
 * targets are collected afresh from the running scene, and the remembered focus is checked against
 * them before use, since a button may have gone in the meantime. Moves, presses and updates of a
 * visible focus store the checked result; the const queries only compute it. A move or a press
 * ends with an update, which places the ring.
 */
#include "KeyFocus.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "map/Map.h"
#include "map/RollMenu.h"
#include "shell/DevEntry.h"
#include "widgets/ButtonFocus.h"

namespace app {
namespace {

eng::Scene* runningScene() {
  return eng::Director::instance().getRunningScene();
}

bool onLevel(const eng::Scene* scene) {
  return scene && scene == shell::dev::levelScene();
}

bool onMap(const eng::Scene* scene) {
  return scene && Map::sharedInstance() && scene == Map::scene();
}

}  // namespace

eng::Node* KeyFocus::markOf(int level) {
  return level >= 0 ? RollMenu::sharedInstance()->levelMark(level) : nullptr;
}

KeyFocus::Targets KeyFocus::targets() const {
  Targets t;
  eng::Scene* scene = runningScene();
  // Not while a transition runs between the two: neither scene takes touches then.
  if (!onLevel(scene) && !onMap(scene)) return t;
  if (TouchableSprite* window = widgets::topmostOpenWindow(scene)) {
    t.window = window;
    t.buttons = widgets::windowButtons(window);
  } else if (!onLevel(scene)) {
    t.buttons = widgets::liveButtons(scene);
    if (onMap(scene)) {
      // Level numbers are 1-based and marks 0-based: number 5 gives index 4, and with 3 levels
      // unlocked the clamp brings it to 2.
      const int chosen = markLevel_ >= 0 ? markLevel_ : Map::getCurrentLevelNumber() - 1;
      t.level = std::clamp(chosen, 0, Map::getUnlockedLevelsCount() - 1);
    }
  }
  return t;
}

bool KeyFocus::takesKeys() const {
  const Targets t = targets();
  return !t.buttons.empty() || t.level >= 0;
}

KeyFocus::Focus KeyFocus::resolve(const Targets& t) const {
  // The remembered focus holds only under the same window; its button is looked up by address and
  // not dereferenced, as it may be gone.
  if (t.window == window_) {
    if (focus_.level >= 0 && focus_.level == t.level) return focus_;
    if (std::find(t.buttons.begin(), t.buttons.end(), focus_.button) != t.buttons.end()) return focus_;
  }
  // A window starts on its main action; the map on the level to play.
  if (t.window) return {widgets::firstInWindow(t.buttons, t.window), -1};
  if (t.level >= 0) return {nullptr, t.level};
  return {widgets::firstInReadingOrder(t.buttons), -1};
}

KeyFocus::Focus KeyFocus::current(const Targets& t) {
  window_ = t.window;
  focus_ = resolve(t);
  return focus_;
}

const eng::Node* KeyFocus::nodeOf(const Focus& f) {
  if (f.button) return f.button;
  return markOf(f.level);
}

void KeyFocus::stepLevel(int step) {
  const int level = std::clamp(focus_.level + step, 0, Map::getUnlockedLevelsCount() - 1);
  // Both change together: targets() takes its level from markLevel_, and resolve() drops a focused
  // level that differs from it.
  focus_.level = markLevel_ = level;
  RollMenu::sharedInstance()->centreLevel(level, true);
}

void KeyFocus::move(int dx, int dy) {
  const Targets t = targets();
  const Focus from = current(t);
  const bool wasShown = shown_;
  shown_ = true;
  // The first key only shows where the focus is.
  if (wasShown && from.level >= 0 && dy != 0) stepLevel(dy);
  // `from` is a copy taken before the step, so one key does one thing: on a mark a vertical key
  // steps levels, and a purely sideways one looks for a button.
  if (wasShown && (from.level < 0 || dy == 0)) moveTowards(t, from, dx, dy);
  update();
}

void KeyFocus::moveTowards(const Targets& t, const Focus& from, int dx, int dy) {
  std::vector<eng::Vec2> points;
  for (const TouchableSprite* b : t.buttons) points.push_back(widgets::worldCentre(b));
  // The mark goes in last, so an index equal to the button count means the mark: with 3 buttons, 0
  // to 2 are buttons and 3 is the mark.
  if (t.level >= 0 && from.level < 0) points.push_back(widgets::worldCentre(markOf(t.level)));
  const eng::Node* at = nodeOf(from);
  if (!at) return;
  const int next = widgets::nearestTowards(points, widgets::worldCentre(at), dx, dy);
  if (next >= 0 && size_t(next) < t.buttons.size()) focus_ = {t.buttons[size_t(next)], -1};
  if (next >= 0 && size_t(next) == t.buttons.size()) focus_ = {nullptr, t.level};
}

void KeyFocus::press() {
  const Focus f = current(targets());
  shown_ = true;
  if (f.button) {
    widgets::tapButton(f.button, kTouchId);
  } else if (const eng::Node* mark = markOf(f.level)) {
    // The roll takes the tap as a finger's on the mark, with its own rules.
    widgets::tapAt(widgets::worldCentre(mark), kTouchId);
  }
  update();
}

void KeyFocus::hide() {
  shown_ = false;
  ring_.hide();
}

const TouchableSprite* KeyFocus::focused() const {
  return resolve(targets()).button;
}

int KeyFocus::focusedLevel() const {
  return resolve(targets()).level;
}

void KeyFocus::update() {
  // Finding the targets walks the scene; with no key pressed there is no ring to place.
  if (!shown_) return ring_.hide();
  const Targets t = targets();
  const Focus f = current(t);
  const eng::Node* at = nodeOf(f);
  // Without a target, as during a scene transition, the ring goes but shown_ stays set, so the
  // ring returns once there are targets again.
  if (!at) return ring_.hide();
  const uint8_t opacity = t.window ? t.window->getOpacity() : 255;
  ring_.show(runningScene(), widgets::worldBox(at), opacity);
}

}  // namespace app
