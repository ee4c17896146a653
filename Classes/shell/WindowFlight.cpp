/*
 * Gives the shared window animations their whoosh and plays named effects through one player,
 * built on first use.
 */
#include "shell/WindowFlight.h"

#include "widgets/PitchedEffectPlayer.h"
#include "widgets/WindowAnimation.h"

namespace shell {

namespace {

PitchedEffectPlayer& effectPlayer() {
  // By the first rule the pitch goes 1.0, 1.1, 1.2; the second picks 1.000 to 1.599 at half gain.
  static PitchedEffectPlayer player({
      {{"red_dot.mp3", "big_star1.mp3", "big_star2.mp3"}, 0.1f, 0, 1.0f},
      {{"fly_in1.mp3", "fly_in2.mp3"}, 0, 600, 0.5f},
  });
  return player;
}

void playWhoosh() {
  playPitchedEffect("fly_in1.mp3");
}

}  // namespace

void flyInWindow(eng::Node* window) {
  widgets::flyIn(window, playWhoosh);
}

void flyOutWindow(eng::Node* window) {
  widgets::flyOut(window, playWhoosh);
}

void playPitchedEffect(const char* name) {
  effectPlayer().play(name);
}

}  // namespace shell
