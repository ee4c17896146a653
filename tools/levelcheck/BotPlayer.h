#pragma once
// One game of a level played by the bot in this process: the real level scene on the headless engine, fed
// taps through the touch dispatcher, with a think time before each move while the row timer runs.
#include <string>

namespace levelcheck {

struct GameResult {
  int level = 0;  // 1-based
  unsigned seed = 0;
  bool won = false;
  int stars = 0;
  int moves = 0;
  double seconds = 0;  // time played
  std::string cause;   // why it was lost: "overflow", "no moves", "time", "no level"
};

struct PlaySettings {
  double thinkSeconds = 0.5;  // after the board settles, before the next tap
  double limitSeconds = 600;  // a game still open then counts as lost
  std::string levelDir;       // searched before the shipped assets (fixture levels)
};

// Plays level `level` (1-based) with `seed`. The game's singletons make this once per process.
GameResult playLevel(int level, unsigned seed, const PlaySettings& settings);

}  // namespace levelcheck
