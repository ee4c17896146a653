#pragma once
// The entry points a host calls into the game: the drawing surface, the application's life, two questions.
namespace shell {

// The host's drawing surface exists (pixels). The first call starts the application; later calls are
// re-creations after a render-context loss.
void surfaceCreated(int widthPixels, int heightPixels);
void enteredBackground();
void willEnterForeground();
// The host wants the game to quit: the director ends.
void closeApplication();
// True only while the map is the running scene with no level being opened.
bool inMainMenu();
// After a close the host may start the game again in the same process: the scenes, the roll, the friends,
// the social delegates and the saved values kept in memory are dropped, so the next surfaceCreated starts
// a clean run.
void resetAfterClose();

}  // namespace shell
