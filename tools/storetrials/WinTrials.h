#pragma once
// Kill trials around a win. Each trial forks a child that wins levels through the game's own saver
// (stars, best score, the unlock of the next level, the last level and the stars' coins) and reports each
// win before it starts and after it returned. The parent kills it with SIGKILL at a random moment, reopens
// the store and checks that the progress is exactly what the acknowledged wins made, plus at most the
// whole of the win in flight: never part of one.
#include <string>

#include "KillTrials.h"

namespace trials {

struct WinFigures {
  int trials = 0;
  long acknowledgedWins = 0;
  long inFlightKills = 0;  // kills while a win was being saved
  long partlySaved = 0;    // progress that is neither before nor after a win
  double seconds = 0;
  std::string firstProblem;
};

WinFigures runWinKillTrials(const TrialSettings& settings);

}  // namespace trials
