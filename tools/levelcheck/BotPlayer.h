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
  int moves = 0;       // the moves the game counted
  double seconds = 0;  // time played
  double think = 0;    // the pace: seconds between the board settling and the next tap
  std::string cause;   // why it was lost: "overflow", "no moves", "time", "no level", "no recording"
  // What the level is, for telling levels apart: the columns' heights at the start ("5,6,7,...") and its
  // goals ("score/collect/boss/crack/moves", the sizes, 0 for none).
  std::string shape, goals;
  int peakHeight = 0;  // the most records any column held during the game
};

struct PlaySettings {
  double thinkSeconds = 2;    // after the board settles, before the next tap
  double limitSeconds = 600;  // a game still open then counts as lost
  std::string levelDir;       // searched before the shipped assets (fixture levels)
  std::string recordFile;     // where the game is written as a recording; empty for none
};

// Plays level `level` (1-based) with `seed`. The game's singletons make this once per process.
GameResult playLevel(int level, unsigned seed, const PlaySettings& settings);

}  // namespace levelcheck
