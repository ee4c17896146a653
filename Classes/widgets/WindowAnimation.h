#pragma once
// The fly-in and fly-out every window shares. A window keeps no open flag: its opacity is its state,
// and a flown-out window stays in the tree, transparent, at three times its size.
#include <functional>

namespace eng {
class Node;
}

namespace widgets {

// `whoosh` plays the window's sound; it runs 0.15 s in, as the window starts to move.
void flyIn(eng::Node* window, std::function<void()> whoosh);
void flyOut(eng::Node* window, std::function<void()> whoosh);

inline constexpr float kWindowDelay = 0.15f;
inline constexpr float kWindowFly = 0.3f;
inline constexpr float kWindowSettle = 0.15f;

}  // namespace widgets
