#pragma once
// Keys and controllers on windows and menus: the arrows move a focus between the buttons of the topmost
// open window (off the level, between the scene's own buttons when no window is open), select taps the
// focused button through the touch path, and a ring shows where the focus is.
#include <vector>

#include "FocusRing.h"
#include "widgets/TouchableSprite.h"

namespace app {

class KeyFocus {
 public:
  // True when the keys belong to a window or the scene's buttons; false on a level with no window open,
  // where the column cursor has them.
  bool takesKeys() const;
  // Shows the focus and moves it to the nearest button in the direction (y up).
  void move(int dx, int dy);
  // Taps the focused button (the window's main action when the focus was not shown yet).
  void press();
  // The player went back to the mouse or a finger.
  void hide();
  // Keeps the focus on a button that is still there and the ring on it.
  void update();
  // The button a press would tap now, or null.
  const TouchableSprite* focused() const;
  bool isShown() const { return shown_; }

  // The touch id of synthesised taps: no finger or mouse uses it.
  static constexpr int kTouchId = 1001;

 private:
  struct Targets {
    const TouchableSprite* window = nullptr;  // null: the scene's own buttons
    std::vector<TouchableSprite*> buttons;
  };
  static Targets targets();
  // The focused button among `t`: the first one when it went away or the window changed.
  TouchableSprite* resolve(const Targets& t) const;
  // The same, remembered.
  TouchableSprite* current(const Targets& t);

  // Compared with the targets only, never followed on its own: the button may have gone.
  TouchableSprite* focused_ = nullptr;
  const TouchableSprite* window_ = nullptr;
  bool shown_ = false;
  FocusRing ring_;
};

}  // namespace app
