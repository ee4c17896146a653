#pragma once
// What the frame loop calls when the window's life changes; the game and the demo answer differently.
#include <functional>

namespace app {

struct LifecycleHooks {
  std::function<void(int widthPixels, int heightPixels)> surfaceCreated;
  std::function<void()> enteredBackground;
  std::function<void()> willEnterForeground;
  std::function<void()> back;   // Escape or the back key
  std::function<void()> close;  // the window was closed
};

// The game's answers: the shell's entry points.
LifecycleHooks gameHooks();
// The demo's: the director directly.
LifecycleHooks demoHooks();

}  // namespace app
