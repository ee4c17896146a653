#include "FrameLoop.h"

#include "WindowMemory.h"
#include "engine/Engine.h"

namespace app {

using eng::Director;
using eng::HostEvent;
using eng::HostEventKind;

FrameLoop::FrameLoop(eng::sdl::SdlDisplay& display, eng::Renderer& renderer, LifecycleHooks hooks,
                     LoopSettings settings, InputPlayer input)
    : display_(display),
      renderer_(renderer),
      hooks_(std::move(hooks)),
      touchFilter_(std::move(settings.touchFilter)),
      input_(std::move(input)),
      events_(&display),
      stats_(settings.statsEvery),
      loop_(*this, std::move(settings)) {
  // Controllers plugged in now and later arrive as device events; without the subsystem there are none.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    eng::logLine("Controller: no game controller support (%s)", SDL_GetError());
}

void FrameLoop::noteKeysInRecording(const HostEvent& e) {
  const bool playsByKeys = e.kind == HostEventKind::Steer || e.kind == HostEventKind::Select ||
                           e.kind == HostEventKind::Pause || e.kind == HostEventKind::Back;
  if (!playsByKeys || !touchFilter_ || keysNoted_) return;
  // A recording holds touches only: what keys and controllers do is not in it.
  eng::logLine(
      "Record: keys and controllers are not recorded; a replay of this game will not take their moves");
  keysNoted_ = true;
}

void FrameLoop::handle(const HostEvent& e) {
  noteKeysInRecording(e);
  switch (e.kind) {
    case HostEventKind::Touch:
      if (e.phase == eng::TouchPhase::Began) {
        cursor_.hide();
        focus_.hide();
      }
      if (touchFilter_ && !touchFilter_(loop_.playTime(), e.phase, e.touchId, e.pixels)) break;
      Director::instance().getTouchDispatcher().handleTouch(e.phase, e.touchId, e.pixels);
      break;
    case HostEventKind::Steer:
      // A window or the map's buttons take the keys first; the board's cursor has them otherwise.
      if (focus_.takesKeys()) {
        focus_.move(e.step, e.rise);
      } else if (e.step != 0) {
        cursor_.steer(e.step);
      }
      break;
    case HostEventKind::Select:
      if (focus_.takesKeys()) {
        focus_.press();
      } else {
        cursor_.select();
      }
      break;
    case HostEventKind::Pause:
      if (hooks_.pause) hooks_.pause();
      break;
    case HostEventKind::FullScreen:
      display_.toggleFullScreen();
      break;
    case HostEventKind::Back:
      hooks_.back();
      break;
    case HostEventKind::Resized:
      Director::instance().setFrameSize(display_.frameSizeInPixels());
      break;
    default:
      // Quitting, focus and render resets are the frame loop's own.
      break;
  }
}

void FrameLoop::renderLost(bool deviceLost) {
  eng::logLine("Display: render %s lost; reloading textures", deviceLost ? "device" : "targets");
  renderer_.renderContextLost();
  eng::Size frame = display_.frameSizeInPixels();
  hooks_.surfaceCreated(int(frame.width), int(frame.height));
}

void FrameLoop::beforeStep(double playTime) {
  for (const ScriptedTouch& t : input_.due(playTime)) {
    // The script is one finger: touch id 0, like the mouse.
    Director::instance().getTouchDispatcher().handleTouch(t.phase, 0, t.pixels);
  }
}

void FrameLoop::draw() {
  // A window over the level hides the board's cursor (it keeps what it holds) while the window has the keys.
  // Looking for a window walks the scene: only a cursor the player called up needs to know.
  cursor_.setCovered(cursor_.isWanted() && focus_.takesKeys());
  cursor_.update();
  focus_.update();
  Director::instance().drawScene(renderer_);
}

int FrameLoop::run() {
  const int status = loop_.run();
  // Full screen says nothing about the size the player wants back.
  if (display_.window() && !display_.isFullScreen()) {
    int w = 0, h = 0;
    SDL_GetWindowSize(display_.window(), &w, &h);
    rememberWindowSize(w, h);
  }
  return status;
}

}  // namespace app
