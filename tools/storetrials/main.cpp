// store_kill_trials [--around writes|wins] [--trials N] [--folder DIR] [--seed N] [--longest-life-ms N]
// Prints the figures of N kill trials; exits 1 when anything acknowledged was lost, lowered or set aside,
// or (around wins) when a win was left partly saved.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "KillTrials.h"
#include "WinTrials.h"

int main(int argc, char** argv) {
  trials::TrialSettings settings;
  // Takes the place of the struct's default of 30. The process id in the folder name keeps two
  // runs at once apart, which matters because each run begins by emptying its folder.
  settings.trials = 1000;
  settings.folder =
      (std::filesystem::temp_directory_path() / ("quorvex-kill-trials-" + std::to_string(getpid()))).string();
  std::string around = "writes";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const char* value = argv[i + 1];
    if (flag == "--around")
      around = value;
    else if (flag == "--trials")
      settings.trials = std::atoi(value);
    else if (flag == "--folder")
      settings.folder = value;
    else if (flag == "--seed")
      settings.seed = std::strtoull(value, nullptr, 10);
    else if (flag == "--longest-life-ms")
      settings.longestLifeMs = std::atoi(value);
    else {
      std::fprintf(
          stderr,
          "usage: %s [--around writes|wins] [--trials N] [--folder DIR] [--seed N] [--longest-life-ms N]\n",
          argv[0]);
      return 2;
    }
  }
  // atoi turns text that is not a number into 0, so "--trials abc" is turned away here too.
  if (settings.trials < 1 || settings.longestLifeMs < 1 || (around != "writes" && around != "wins")) {
    std::fprintf(stderr,
                 "%s: --trials and --longest-life-ms take positive numbers, --around writes or wins\n",
                 argv[0]);
    return 2;
  }
  if (around == "wins") {
    const trials::WinFigures w = trials::runWinKillTrials(settings);
    std::printf("trials %d, acknowledged wins %ld, killed while saving a win %ld, partly saved %ld, %.1f s\n",
                w.trials, w.acknowledgedWins, w.inFlightKills, w.partlySaved, w.seconds);
    if (!w.firstProblem.empty()) std::printf("first problem: %s\n", w.firstProblem.c_str());
    // The folder is removed after a failed run as well, also when it was given with --folder, so
    // the printed first problem is what remains to go by.
    std::error_code ec;
    std::filesystem::remove_all(settings.folder, ec);
    // A child that could not be started ends the trials early, and the shorter count then fails
    // the run even with nothing partly saved. Kills during a save are expected and do not count
    // against it.
    return w.partlySaved == 0 && w.trials == settings.trials ? 0 : 1;
  }
  const trials::TrialFigures f = trials::runKillTrials(settings);
  // The time per trial is an average in milliseconds: 1000 trials in 25 s print 25.0. With no
  // trial finished, 0 is printed instead of dividing by zero.
  std::printf(
      "trials %d, acknowledged writes %ld, values checked %ld, lost %ld, lowered %ld, moved aside %ld, "
      "%.1f s (%.1f ms a trial)\n",
      f.trials, f.acknowledgedWrites, f.valuesChecked, f.lost, f.lowered, f.movedAside, f.seconds,
      f.trials ? 1000 * f.seconds / f.trials : 0);
  if (!f.firstProblem.empty()) std::printf("first problem: %s\n", f.firstProblem.c_str());
  std::error_code ec;
  std::filesystem::remove_all(settings.folder, ec);
  // As with wins, finishing fewer trials than asked is a failure, so a run that checked little
  // cannot pass.
  const bool clean = f.lost == 0 && f.lowered == 0 && f.movedAside == 0 && f.trials == settings.trials;
  return clean ? 0 : 1;
}
