#pragma once
// SDL events turned into the neutral host events the frame loop reads.
#include <SDL.h>

#include <map>

#include "engine/HostEvent.h"
#include "engine/Types.h"
#include "sdl/SdlControllers.h"

namespace eng::sdl {

class SdlDisplay;

class SdlEventTranslator {
 public:
  // `display` converts window coordinates to frame pixels; null means they are the same.
  explicit SdlEventTranslator(const SdlDisplay* display) : display_(display) {}
  HostEvent translate(const SDL_Event& event);
  // Takes the next event off SDL's queue, waiting up to `waitSeconds` for one; false when none came.
  bool next(HostEvent& out, double waitSeconds);
  int controllerCount() const { return controllers_.count(); }

 private:
  HostEvent mouse(const SDL_Event& event);
  HostEvent finger(const SDL_Event& event);
  HostEvent window(const SDL_WindowEvent& event);
  HostEvent key(const SDL_KeyboardEvent& event);
  HostEvent pad(const SDL_Event& event);
  Vec2 framePixels(float windowX, float windowY) const;
  Size frameSize() const;
  const SdlDisplay* display_;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;  // SDL finger -> our touch id (1, 2, ...)
  int nextFingerId_ = 1;
  SdlControllers controllers_;
};

}  // namespace eng::sdl
