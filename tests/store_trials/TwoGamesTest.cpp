// Two games on one data folder, both winning at the same time, round after round (and now and then
// spending on the continue offer): every coin award and spend of both reaches the store, and no best score
// or star count of either is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/Log.h"
#include "engine/Store.h"
#include "shell/GameData.h"
#include "shell/LevelProgress.h"
#include "shell/ObjCCalls.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 60;
constexpr int kStars = 3;
constexpr int kSpendEvery = 5;
constexpr int kSpend = 20;

// One game: waits for the start, then wins level `game` every round, each win paying its coins.
[[noreturn]] void play(const std::string& path, int game, int start) {
  eng::setLogSink([](const std::string&) {});
  char go = 0;
  if (read(start, &go, 1) != 1) _exit(3);
  eng::Store::instance().open(path);
  GameData::init();
  std::mt19937 random{static_cast<unsigned>(game)};
  for (int round = 0; round < kRounds; ++round) {
    usleep(useconds_t(random() % 2000));
    const shell::SavedWin saved =
        shell::saveWonLevel(game, kStars, 1000 * game + round, shell::coinsForStars(kStars), false);
    GameData::coinsCount = saved.coins;
    if (round % kSpendEvery == 0) GameData::addCoins(-kSpend);
  }
  eng::Store::instance().close();
  _exit(0);
}

TEST(TwoGamesOnOneFolder, BothWinningLoseNoCoinAward) {
  const fs::path dir = fs::temp_directory_path() / ("qv_two_games_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "progress.db").string();
  eng::Store::instance().open(path);
  const int coinsBefore = ObjCCalls::getCoinsCount();
  eng::Store::instance().close();

  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t games[2];
  for (int game = 0; game < 2; ++game) {
    games[game] = fork();
    ASSERT_GE(games[game], 0);
    if (games[game] == 0) {
      close(start[1]);
      play(path, game, start[0]);
    }
  }
  close(start[0]);
  ASSERT_EQ(write(start[1], "xx", 2), 2);
  close(start[1]);
  for (pid_t game : games) {
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  eng::Store::instance().open(path);
  const int spends = (kRounds + kSpendEvery - 1) / kSpendEvery;
  EXPECT_EQ(ObjCCalls::getCoinsCount(),
            coinsBefore + 2 * (kRounds * shell::coinsForStars(kStars) - spends * kSpend));
  for (int game = 0; game < 2; ++game) {
    EXPECT_EQ(ObjCCalls::getLevelStars(game), kStars);
    EXPECT_EQ(ObjCCalls::getLevelScore(game), 1000 * game + kRounds - 1);
  }
  eng::Store::instance().close();
  fs::remove_all(dir);
}

}  // namespace
