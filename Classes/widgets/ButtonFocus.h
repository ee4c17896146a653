#pragma once
// Which buttons keys and controllers can reach, read from the node tree as it stands: windows need no code
// of their own to be driven without a pointer. A window is a panel that came in with the shared fly-in and
// has not begun to fly out; the topmost one drawn holds the focus. Its buttons are its shown, full-size
// TouchableSprites with a tap action.
#include <vector>

#include "engine/Types.h"
#include "widgets/TouchableSprite.h"

namespace widgets {

// The last-drawn window under `root` that is flown in, not transparent (opacity above `closedOpacity`) and
// has a button; null when there is none.
TouchableSprite* topmostOpenWindow(eng::Node* root, uint8_t closedOpacity = 4);
// The buttons of an open window, in drawing order.
std::vector<TouchableSprite*> windowButtons(TouchableSprite* window);
// The buttons under `root` that take a touch now (those of closed windows do not), in drawing order.
std::vector<TouchableSprite*> liveButtons(eng::Node* root);

// A node's picture in world coordinates, and its middle.
eng::Rect worldBox(const eng::Node* node);
eng::Vec2 worldCentre(const eng::Node* node);
// Where a tap on the button lands in world coordinates: the middle of its touch rectangle.
eng::Vec2 tapPoint(const TouchableSprite* button);

// Of `points`, the index of the nearest from `from` in the direction (dx, dy) (y up), weighing sideways
// distance double; -1 when none lies that way.
int nearestTowards(const std::vector<eng::Vec2>& points, eng::Vec2 from, int dx, int dy);
// Where the focus starts in a window: its main action, the button of the lowest row nearest the middle.
TouchableSprite* firstInWindow(const std::vector<TouchableSprite*>& buttons, const TouchableSprite* window);
// Where it starts among a scene's own buttons: the first in reading order (top row, leftmost).
TouchableSprite* firstInReadingOrder(const std::vector<TouchableSprite*>& buttons);

// The touch id of taps made by keys, controllers and the back key: no finger or mouse uses it.
inline constexpr int kSynthesisedTouchId = 1001;

// A tap on the button through the touch dispatcher, a finger down and up at its tap point, so every rule
// of the button (and of whatever lies above it) holds as for a real finger.
void tapButton(const TouchableSprite* button, int touchId);
// The same tap at a point in world coordinates.
void tapAt(eng::Vec2 at, int touchId);

}  // namespace widgets
