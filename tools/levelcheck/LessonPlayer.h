#pragma once
// What the bot does while a lesson or the start window holds the board: the first lesson's lift in
// column 6 and drop under column 1, a touch on Play once the start window is open, and the tap that closes
// a brick lesson's message once its highlight shows. Each after the player's think time, as a person reads
// first, and each a touch, so that a recording of the game holds them.
class LevelEditor;

namespace levelcheck {

class Taps;

class LessonPlayer {
 public:
  explicit LessonPlayer(double thinkSeconds) : think_(thinkSeconds) {}
  // Called each frame at time `now`. True when it acted or a lesson holds the board, so the bot's own
  // move waits.
  bool step(LevelEditor& level, double now, Taps& taps);

 private:
  struct State {
    int stage = -1, step = -1;
    bool stopped = false, windowOpen = false;
    bool operator==(const State&) const = default;
  };
  double think_;
  State seen_;
  double seenSince_ = 0;
  bool dropNext_ = false;
};

}  // namespace levelcheck
