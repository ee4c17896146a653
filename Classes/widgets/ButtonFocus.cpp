/*
 * Finds buttons by walking the node tree afresh on each call, so no list has to be kept in step as
 * windows open and close. The walk yields nodes in drawing order, and topmostOpenWindow asks
 * windowButtons whether a panel has anything to press. World-space boxes and centres then decide
 * where the focus starts and where it goes next. A chosen button is pressed by sending a touch
 * pair to the dispatcher. The pointers handed out are not retained, so use them before the tree
 * changes.
 */
#include "widgets/ButtonFocus.h"

#include <cmath>
#include <limits>

#include "engine/Director.h"
#include "engine/Touch.h"

namespace widgets {
namespace {

// Folded-away buttons (a menu's, shrunk behind its toggle) are not reachable; a hair under 1 still is.
constexpr float kFullSize = 0.99f;
// Buttons this close in height share a row.
constexpr float kRowSlack = 8;

// The node's own visibility flag, whatever its opacity: a window's buttons fade in and out with it.
bool shown(const eng::Node* node) {
  return node->eng::Node::isVisible();
}

// `top` itself is not checked, so a caller that cares about the window's own flag has to test it
// separately. If `top` is not an ancestor, the climb goes on to the root of the tree.
bool shownUpTo(const eng::Node* node, const eng::Node* top) {
  for (const eng::Node* n = node; n && n != top; n = n->getParent())
    if (!shown(n)) return false;
  return true;
}

bool fullSize(const TouchableSprite* button) {
  return button->getScaleX() >= kFullSize && button->getScaleY() >= kFullSize;
}

// Depth first, each node before its children and the children in drawing order.
template <class Visit>
void walk(eng::Node* node, const Visit& visit) {
  for (eng::Node* child : node->getChildren()) {
    visit(child);
    walk(child, visit);
  }
}

bool sameRow(eng::Vec2 a, eng::Vec2 b) {
  return std::fabs(a.y - b.y) <= kRowSlack;
}

// The button whose centre beats every other's by `better(candidate, best so far)`.
template <class Better>
TouchableSprite* firstBy(const std::vector<TouchableSprite*>& buttons, const Better& better) {
  TouchableSprite* best = nullptr;
  for (TouchableSprite* button : buttons)
    if (!best || better(worldCentre(button), worldCentre(best))) best = button;
  return best;
}

}  // namespace

std::vector<TouchableSprite*> windowButtons(TouchableSprite* window) {
  std::vector<TouchableSprite*> buttons;
  walk(window, [&](eng::Node* node) {
    auto* button = dynamic_cast<TouchableSprite*>(node);
    if (button && button->hasEndedAction() && button->isRunning() && fullSize(button) &&
        shownUpTo(button, window))
      buttons.push_back(button);
  });
  return buttons;
}

TouchableSprite* topmostOpenWindow(eng::Node* root, uint8_t closedOpacity) {
  TouchableSprite* topmost = nullptr;
  walk(root, [&](eng::Node* node) {
    auto* window = dynamic_cast<TouchableSprite*>(node);
    // Opacity matters besides the flown-in mark: a window still waiting at opacity 0 for its
    // fly-in to start does not take the focus yet.
    if (!window || !window->isFlownIn() || !window->isRunning() || window->getOpacity() <= closedOpacity)
      return;
    // Later finds overwrite earlier ones, so the window drawn last wins, and one nested inside
    // another wins over its parent.
    if (shownUpTo(window, root) && !windowButtons(window).empty()) topmost = window;
  });
  return topmost;
}

std::vector<TouchableSprite*> liveButtons(eng::Node* root) {
  std::vector<TouchableSprite*> buttons;
  walk(root, [&](eng::Node* node) {
    auto* button = dynamic_cast<TouchableSprite*>(node);
    if (button && button->hasEndedAction() && button->takesTouches() && fullSize(button))
      buttons.push_back(button);
  });
  return buttons;
}

eng::Rect worldBox(const eng::Node* node) {
  const eng::Size s = node->getContentSize();
  const eng::Vec2 a = node->convertToWorldSpace({0, 0});
  const eng::Vec2 b = node->convertToWorldSpace({s.width, s.height});
  // A mirrored node swaps its corners in world space; taking the smaller coordinate and the
  // absolute difference keeps the size positive.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

eng::Vec2 worldCentre(const eng::Node* node) {
  const eng::Rect box = worldBox(node);
  return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

eng::Vec2 tapPoint(const TouchableSprite* button) {
  const eng::Rect r = button->rect();
  const eng::Vec2 anchor = button->getAnchorPointInPoints();
  // rect() counts from the anchor point but the conversion counts from the node's corner, so the
  // anchor is added back. A 100 x 40 button anchored at (50, 20) has a rect origin of (-50, -20),
  // which gives (50, 20), its middle.
  return button->convertToWorldSpace(
      {anchor.x + r.origin.x + r.size.width / 2, anchor.y + r.origin.y + r.size.height / 2});
}

int nearestTowards(const std::vector<eng::Vec2>& points, eng::Vec2 from, int dx, int dy) {
  const float length = std::hypot(float(dx), float(dy));
  if (length == 0) return -1;
  // Scaled to length 1, so `along` is a true distance for a diagonal direction too.
  const eng::Vec2 way{float(dx) / length, float(dy) / length};
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (size_t i = 0; i < points.size(); ++i) {
    const eng::Vec2 v = points[i] - from;
    const float along = v.x * way.x + v.y * way.y;
    // Drops points behind or exactly sideways, and also the starting point itself when it is in
    // the list.
    if (along < 1) continue;
    // The cross product is the sideways distance. Going right from (0, 0), a point at (100, 0)
    // scores 100 while a closer one at (60, 30) scores 60 + 2 * 30 = 120, so the straight one
    // wins.
    const float score = along + 2 * std::fabs(v.x * way.y - v.y * way.x);
    if (score < bestScore) {
      bestScore = score;
      best = int(i);
    }
  }
  return best;
}

TouchableSprite* firstInWindow(const std::vector<TouchableSprite*>& buttons, const TouchableSprite* window) {
  const eng::Rect box = worldBox(window);
  const float middle = box.origin.x + box.size.width / 2;
  return firstBy(buttons, [middle](eng::Vec2 c, eng::Vec2 b) {
    // World y grows upwards, so the lower row has the smaller y. Centres at heights 100 and 106
    // count as one row, and there the distance to the window's middle decides.
    return c.y < b.y - kRowSlack || (sameRow(c, b) && std::fabs(c.x - middle) < std::fabs(b.x - middle));
  });
}

TouchableSprite* firstInReadingOrder(const std::vector<TouchableSprite*>& buttons) {
  return firstBy(buttons, [](eng::Vec2 c, eng::Vec2 b) {
    return c.y > b.y + kRowSlack || (sameRow(c, b) && c.x < b.x);
  });
}

void tapButton(const TouchableSprite* button, int touchId) {
  if (button) tapAt(tapPoint(button), touchId);
}

void tapAt(eng::Vec2 at, int touchId) {
  eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
  // Both phases use the same id and point, so the dispatcher sees one complete tap that never
  // moved.
  touches.handleTouchAt(eng::TouchPhase::Began, touchId, at);
  touches.handleTouchAt(eng::TouchPhase::Ended, touchId, at);
}

}  // namespace widgets
