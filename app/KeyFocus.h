#pragma once
// Keys and controllers on windows, menus and the map: the arrows move a focus between the buttons of the
// topmost open window (on the map with no window open, between the map's own buttons and a level mark),
// select taps what has the focus through the touch path, and a ring shows where the focus is.
#include <vector>

#include "FocusRing.h"
#include "widgets/ButtonFocus.h"
#include "widgets/TouchableSprite.h"

namespace app {

class KeyFocus {
 public:
  // True when the keys belong to a window or the map; false on a level with no window open, where the
  // column cursor has them.
  bool takesKeys() const;
  // Shows the focus and moves it toward the direction (y up). On a level mark, up and down go to the next
  // and the previous unlocked level along the path, and the map scrolls to keep it in view.
  void move(int dx, int dy);
  // Taps what has the focus (where the focus starts when it was not shown yet).
  void press();
  // The player went back to the mouse or a finger.
  void hide();
  // Keeps the focus on something that is still there and the ring on it.
  void update();
  // The button a press would tap now, or null (also while a level mark has the focus).
  const TouchableSprite* focused() const;
  // The level index whose mark a press would tap now, or -1.
  int focusedLevel() const;
  bool isShown() const { return shown_; }

  static constexpr int kTouchId = widgets::kSynthesisedTouchId;

 private:
  struct Targets {
    const TouchableSprite* window = nullptr;  // null: the scene's own buttons
    std::vector<TouchableSprite*> buttons;
    int level = -1;  // the level mark that may take the focus, on the map with no window open
  };
  struct Focus {
    TouchableSprite* button = nullptr;  // compared with the targets only, never followed on its own
    int level = -1;
    bool operator==(const Focus&) const = default;
  };
  Targets targets() const;
  // The focus among `t`: where it starts when it went away or the window changed.
  Focus resolve(const Targets& t) const;
  // The same, remembered.
  Focus current(const Targets& t);
  static eng::Node* markOf(int level);
  static const eng::Node* nodeOf(const Focus& f);
  void stepLevel(int step);
  void moveTowards(const Targets& t, const Focus& from, int dx, int dy);

  Focus focus_;
  const TouchableSprite* window_ = nullptr;
  int markLevel_ = -1;  // the mark last chosen on the map; -1 for the map's current level
  bool shown_ = false;
  FocusRing ring_;
};

}  // namespace app
