#pragma once
// What back and pause mean on a level when they come from a key or a controller.
namespace app {

// Escape or B: a paused level resumes; a window open for the start, a failure or a win goes back to the
// map through its own close or menu button (tapped, so it acts only when the window is open); a level in
// play pauses. False when no level is running.
bool levelBack();
// Start or P: the level's pause button's action, which pauses a level in play and resumes a paused one.
// False when no level is running.
bool levelPause();

}  // namespace app
