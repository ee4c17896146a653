#pragma once
// What pause means on a level when it comes from a key or a controller (back is shell::goBack).
namespace app {

// Start or P: the level's pause button's action, which pauses a level in play and resumes a paused one.
// False when no level is running.
bool levelPause();

}  // namespace app
