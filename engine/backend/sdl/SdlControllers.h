#pragma once
// Game controllers, opened as they are plugged in and closed as they go, and their buttons and left stick
// turned into the few moves the game takes from a pad.
#include <SDL.h>

#include <map>

namespace eng::sdl {

enum class PadMove { None, Left, Right, Select, Back };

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
    int stickSide = 0;  // -1 left, 0 centred, 1 right: a push counts once until the stick comes back
  };
  std::map<SDL_JoystickID, Pad> open_;
};

}  // namespace eng::sdl
