#pragma once
// SDL events turned into the few things the desktop host reacts to. Mouse and fingers become one neutral
// touch (the mouse is finger 0), in frame pixels; keys and game controllers become column steps and
// selections that the host plays through the same touch path.
#include <SDL.h>

#include <map>

#include "engine/Touch.h"
#include "engine/Types.h"
#include "sdl/SdlControllers.h"

namespace eng::sdl {

class SdlDisplay;

enum class HostEventKind {
  None,
  Touch,
  Back,
  Quit,
  FocusLost,
  FocusGained,
  Resized,
  RenderReset,
  Steer,       // move the column cursor by `step`
  Select,      // lift or drop at the column cursor
  FullScreen,  // toggle full screen
};

struct HostEvent {
  HostEventKind kind = HostEventKind::None;
  TouchPhase phase = TouchPhase::Began;
  int touchId = 0;
  Vec2 pixels;              // frame pixels, y down
  bool deviceLost = false;  // RenderReset: the whole device (every texture) rather than only targets
  int step = 0;             // Steer: -1 left, +1 right
};

class SdlEventTranslator {
 public:
  // `display` converts window coordinates to frame pixels; null means they are the same.
  explicit SdlEventTranslator(const SdlDisplay* display) : display_(display) {}
  HostEvent translate(const SDL_Event& event);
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
