/*
 * Keeps one open handle for each connected controller and reduces pad events to single moves. plug
 * maintains the map of open pads, and move looks a pad up there to remember which side its stick
 * was last pushed to. Stick motion therefore counts only after the pad's added event has gone
 * through plug, while buttons need no entry.
 */
#include "sdl/SdlControllers.h"

#include "engine/Log.h"

namespace eng::sdl {
namespace {

// Past half way the stick counts as pushed; back under a quarter it counts as centred again.
constexpr int kPushed = 16384, kCentred = 8192;

}  // namespace

SdlControllers::~SdlControllers() {
  for (auto& [id, pad] : open_) SDL_GameControllerClose(pad.controller);
}

bool SdlControllers::plug(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    // In an added event `which` is a device index, but in removed and axis events it is the
    // instance id, so the map is keyed by the latter.
    SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
    if (!controller) {
      logLine("Controller: cannot open device %d (%s)", e.cdevice.which, SDL_GetError());
      return true;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (open_.count(id)) {
      // SDL reports the controllers present at start-up once more; one handle is enough.
      SDL_GameControllerClose(controller);
      return true;
    }
    open_[id] = {controller};
    const char* name = SDL_GameControllerName(controller);
    logLine("Controller: '%s' connected", name ? name : "unnamed");
    return true;
  }
  if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    auto it = open_.find(e.cdevice.which);
    if (it != open_.end()) {
      SDL_GameControllerClose(it->second.controller);
      open_.erase(it);
      logLine("Controller: disconnected");
    }
    return true;
  }
  return false;
}

PadMove SdlControllers::move(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERBUTTONDOWN) {
    switch (e.cbutton.button) {
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadMove::Left;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadMove::Right;
      case SDL_CONTROLLER_BUTTON_A:
        return PadMove::Select;
      case SDL_CONTROLLER_BUTTON_B:
        return PadMove::Back;
      default:
        return PadMove::None;
    }
  }
  if (e.type == SDL_CONTROLLERAXISMOTION && e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
    auto it = open_.find(e.caxis.which);
    if (it == open_.end()) return PadMove::None;
    // The gap between the two thresholds stops a trembling stick from firing repeatedly. Readings
    // of 17000, 12000, 18000 give one Right; only after one such as 8000 can the next push, to
    // either side, count.
    int& side = it->second.stickSide;
    const int value = e.caxis.value;
    if (side == 0 && value <= -kPushed) {
      side = -1;
      return PadMove::Left;
    }
    if (side == 0 && value >= kPushed) {
      side = 1;
      return PadMove::Right;
    }
    if (side != 0 && value > -kCentred && value < kCentred) side = 0;
  }
  return PadMove::None;
}

}  // namespace eng::sdl
