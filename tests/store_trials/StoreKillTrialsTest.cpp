// Progress written the way the game writes it survives SIGKILL at random moments: nothing acknowledged
// is lost, nothing raise-only goes down, and the store never has to set anything aside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "KillTrials.h"
#include "WinTrials.h"

TEST(StoreKillTrials, AcknowledgedProgressSurvivesEveryKill) {
  trials::TrialSettings settings;
  settings.trials = 40;
  settings.seed = 20261224;
  settings.folder =
      (std::filesystem::temp_directory_path() / ("qv_kill_trials_" + std::to_string(getpid()))).string();
  const trials::TrialFigures f = trials::runKillTrials(settings);
  std::filesystem::remove_all(settings.folder);
  EXPECT_EQ(f.trials, settings.trials);
  EXPECT_GE(f.acknowledgedWrites, settings.trials);  // every child is killed after its first write
  EXPECT_GT(f.valuesChecked, 100);
  EXPECT_EQ(f.lost, 0) << f.firstProblem;
  EXPECT_EQ(f.lowered, 0) << f.firstProblem;
  EXPECT_EQ(f.movedAside, 0) << f.firstProblem;
}

// A kill while a win is being saved leaves the progress before it or after it, never part of it.
TEST(StoreKillTrials, AWinIsSavedWholeOrNotAtAll) {
  trials::TrialSettings settings;
  settings.trials = 60;
  settings.seed = 20270103;
  settings.longestLifeMs = 20;
  settings.folder =
      (std::filesystem::temp_directory_path() / ("qv_win_trials_" + std::to_string(getpid()))).string();
  const trials::WinFigures f = trials::runWinKillTrials(settings);
  std::filesystem::remove_all(settings.folder);
  EXPECT_EQ(f.trials, settings.trials);
  EXPECT_GE(f.acknowledgedWins, settings.trials);
  EXPECT_GT(f.inFlightKills, 0) << "no kill fell inside a win";
  EXPECT_EQ(f.partlySaved, 0) << f.firstProblem;
}
