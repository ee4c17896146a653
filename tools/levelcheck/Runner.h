#pragma once
// Plays many games at once, one child process per game (the game keeps singletons), as many at a time as
// there are cores, and shows progress on stderr.
#include <string>
#include <vector>

#include "BotPlayer.h"

namespace levelcheck {

struct Job {
  int level;
  unsigned seed;
  double think;  // the pace of this game
};

// The file a game is recorded in: "level_NNN_seed_S_think_T.rec".
std::string recordingName(const Job& job);

// With `recordDir` set, every game is also written there as a recording.
std::vector<GameResult> runJobs(const std::vector<Job>& jobs, const PlaySettings& settings,
                                const std::string& recordDir, int workers, bool showProgress);

}  // namespace levelcheck
