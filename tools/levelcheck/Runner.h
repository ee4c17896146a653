#pragma once
// Plays many games at once, one child process per game (the game keeps singletons), as many at a time as
// there are cores, and shows progress on stderr.
#include <vector>

#include "BotPlayer.h"

namespace levelcheck {

struct Job {
  int level;
  unsigned seed;
};

std::vector<GameResult> runJobs(const std::vector<Job>& jobs, const PlaySettings& settings, int workers,
                                bool showProgress);

}  // namespace levelcheck
