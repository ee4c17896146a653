#pragma once
// Game controllers, opened as they are plugged in and closed as they go, and their buttons and left stick
// turned into the few moves the game takes from a pad.
#include <SDL.h>

#include <map>

namespace eng::sdl {

enum class PadMove { None, Left, Right, Up, Down, Select, Back, Pause };

class SdlControllers {
 public:
  SdlControllers() = default;
  ~SdlControllers();
  SdlControllers(const SdlControllers&) = delete;
  SdlControllers& operator=(const SdlControllers&) = delete;

  // Device added or removed; true when the event was one of those.
  bool plug(const SDL_Event& event);
  // A button press or a stick push past the dead zone, as a move; None for anything else.
  PadMove move(const SDL_Event& event);
  int count() const { return int(open_.size()); }

 private:
  struct Pad {
    SDL_GameController* controller;
    // Per stick axis, -1 (left or up), 0 centred or 1: a push counts once until the stick comes back.
    int stickX = 0, stickY = 0;
  };
  static int push(int& side, int value);
  std::map<SDL_JoystickID, Pad> open_;
};

}  // namespace eng::sdl
