#include "KeyFocus.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Node.h"
#include "level/LevelEditor.h"
#include "widgets/ButtonFocus.h"

namespace app {
namespace {

eng::Scene* runningScene() {
  return eng::Director::instance().getRunningScene();
}

bool onLevel(const eng::Scene* scene) {
  return scene && scene == LevelEditor::getScene();
}

}  // namespace

KeyFocus::Targets KeyFocus::targets() {
  Targets t;
  eng::Scene* scene = runningScene();
  if (!scene) return t;
  if (TouchableSprite* window = widgets::topmostOpenWindow(scene)) {
    t.window = window;
    t.buttons = widgets::windowButtons(window);
  } else if (!onLevel(scene)) {
    t.buttons = widgets::liveButtons(scene);
  }
  return t;
}

bool KeyFocus::takesKeys() const {
  return !targets().buttons.empty();
}

TouchableSprite* KeyFocus::resolve(const Targets& t) const {
  auto known = std::find(t.buttons.begin(), t.buttons.end(), focused_);
  if (t.window == window_ && known != t.buttons.end()) return *known;
  return t.window ? widgets::firstInWindow(t.buttons, t.window) : widgets::firstInReadingOrder(t.buttons);
}

TouchableSprite* KeyFocus::current(const Targets& t) {
  window_ = t.window;
  focused_ = resolve(t);
  return focused_;
}

void KeyFocus::move(int dx, int dy) {
  const Targets t = targets();
  TouchableSprite* from = current(t);
  // The first key only shows where the focus is.
  if (shown_)
    if (TouchableSprite* next = widgets::neighbour(t.buttons, from, dx, dy)) focused_ = next;
  shown_ = true;
  update();
}

void KeyFocus::press() {
  const Targets t = targets();
  TouchableSprite* button = current(t);
  shown_ = true;
  widgets::tapButton(button, kTouchId);
  update();
}

void KeyFocus::hide() {
  shown_ = false;
  ring_.hide();
}

const TouchableSprite* KeyFocus::focused() const {
  return resolve(targets());
}

void KeyFocus::update() {
  const Targets t = targets();
  if (!shown_ || t.buttons.empty()) {
    ring_.hide();
    return;
  }
  TouchableSprite* button = current(t);
  const uint8_t opacity = t.window ? t.window->getOpacity() : 255;
  ring_.show(runningScene(), widgets::worldBox(button), opacity);
}

}  // namespace app
