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

int SdlControllers::push(int& side, int value) {
  if (side == 0 && value <= -kPushed) return side = -1;
  if (side == 0 && value >= kPushed) return side = 1;
  if (side != 0 && value > -kCentred && value < kCentred) side = 0;
  return 0;
}

PadMove SdlControllers::move(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERBUTTONDOWN) {
    switch (e.cbutton.button) {
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadMove::Left;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadMove::Right;
      case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadMove::Up;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadMove::Down;
      case SDL_CONTROLLER_BUTTON_A:
        return PadMove::Select;
      case SDL_CONTROLLER_BUTTON_B:
        return PadMove::Back;
      case SDL_CONTROLLER_BUTTON_START:
        return PadMove::Pause;
      default:
        return PadMove::None;
    }
  }
  if (e.type != SDL_CONTROLLERAXISMOTION) return PadMove::None;
  auto it = open_.find(e.caxis.which);
  if (it == open_.end()) return PadMove::None;
  // The stick's y grows downward.
  if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
    const int side = push(it->second.stickX, e.caxis.value);
    return side < 0 ? PadMove::Left : side > 0 ? PadMove::Right : PadMove::None;
  }
  if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
    const int side = push(it->second.stickY, e.caxis.value);
    return side < 0 ? PadMove::Up : side > 0 ? PadMove::Down : PadMove::None;
  }
  return PadMove::None;
}

}  // namespace eng::sdl
