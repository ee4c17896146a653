#pragma once
// The real frame loop on a headless screen, driven by a script of SDL events and checks keyed by frame.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "FrameLoop.h"
#include "engine/Engine.h"
#include "sdl/SdlRenderer.h"

namespace apptest {

inline SDL_Event keyDown(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  return e;
}

inline void push(std::vector<SDL_Event> events) {
  for (SDL_Event& e : events) SDL_PushEvent(&e);
}

// Frame number (from 1) -> what happens at the start of that frame, before its events are read.
using FrameScript = std::map<int, std::function<void()>>;

// A headless SDL screen the director draws on.
class HeadlessScreen {
 public:
  HeadlessScreen(int width, int height) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    display_ = eng::sdl::SdlDisplay::openHeadless(width, height);
    if (!display_) return;
    renderer_ = std::make_unique<eng::sdl::SdlRenderer>(display_->renderer());
    eng::Director::instance().setRenderer(renderer_.get());
  }
  ~HeadlessScreen() {
    eng::Director::instance().setRenderer(nullptr);
    renderer_.reset();
    display_.reset();
  }
  bool ok() const { return display_ != nullptr; }
  eng::sdl::SdlDisplay& display() { return *display_; }

  // Runs the game's frame loop for `frames` frames at 60 per second; `loop` points at it meanwhile.
  // `everyFrame` runs after the script's step of each frame.
  int run(int frames, FrameScript script, app::FrameLoop*& loop, app::LoopSettings settings = {},
          std::function<void()> everyFrame = {}) {
    settings.frames = frames;
    settings.fixedDt = 1.0 / 60;
    app::FrameLoop frameLoop(*display_, *renderer_, app::gameHooks(), settings, app::InputPlayer({}));
    int frame = 0;
    frameLoop.addFrameTask([&] {
      auto it = script.find(++frame);
      if (it != script.end()) it->second();
    });
    if (everyFrame) frameLoop.addFrameTask(std::move(everyFrame));
    loop = &frameLoop;
    const int status = frameLoop.run();
    loop = nullptr;
    return status;
  }

 private:
  std::unique_ptr<eng::sdl::SdlDisplay> display_;
  std::unique_ptr<eng::sdl::SdlRenderer> renderer_;
};

}  // namespace apptest
