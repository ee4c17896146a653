#pragma once
// What the frame loop calls when the window's life changes; the game and the demo answer differently.
#include <functional>

namespace app {

struct LifecycleHooks {
  std::function<void(int widthPixels, int heightPixels)> surfaceCreated;
  std::function<void()> enteredBackground;
  std::function<void()> willEnterForeground;
  std::function<void()> back;   // Escape, the back key or a controller's B
  std::function<void()> close;  // the window was closed
  std::function<void()> pause;  // a controller's Start or the P key; may be empty
};

// The game's answers: the shell's entry points.
LifecycleHooks gameHooks();
// The demo's: the director directly.
LifecycleHooks demoHooks();

}  // namespace app
