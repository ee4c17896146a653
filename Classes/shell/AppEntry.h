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

}  // namespace shell
