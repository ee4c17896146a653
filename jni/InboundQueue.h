#pragma once
// Host callbacks come on whatever thread the host uses; the game may only be touched on its loop. Each
// callback is queued here with its arguments already copied out of Java, and delivered in the next frame.
#include <functional>

namespace jnihost {

// Any thread.
void postToGameLoop(std::function<void()> work);
// On the game loop: runs everything posted so far, in order. Work posted meanwhile waits for the next call.
// Work that throws is logged and the rest still runs.
void deliverToGame();
// Forgets undelivered work (a new run in the same process).
void dropUndelivered();

}  // namespace jnihost
