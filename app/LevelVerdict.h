#pragma once
// The level checker's verdict on a watched level file: tools/levelcheck plays it with its bot in a process
// of its own, so the game stays responsive, and the figures (win rate, stars, moves used) are shown in the
// bottom right corner of the level when it is done.
#include <sys/types.h>

#include <optional>
#include <string>

#include "PrivateFolder.h"
#include "WatchBanner.h"

namespace app {

struct VerdictFigures {
  int games = 0, wins = 0;
  double meanStars = 0;  // over the games won
  double meanMoves = 0;  // over every game
};

// From the checker's games table ("level,seed,won,stars,moves,..." lines); nothing when it holds no game.
std::optional<VerdictFigures> readVerdictGames(const std::string& csv);
std::string verdictText(const VerdictFigures& figures);
// The checker beside the program: tools/levelcheck/levelcheck of the same build tree, or levelcheck in the
// program's own folder; empty when there is none.
std::string findLevelChecker();

class LevelVerdict {
 public:
  explicit LevelVerdict(std::string checker);
  ~LevelVerdict();
  LevelVerdict(const LevelVerdict&) = delete;
  LevelVerdict& operator=(const LevelVerdict&) = delete;

  // Checks level N as its file in `levelDir` is now; a check still running on an older file is stopped.
  void start(int levelNumber, const std::string& levelDir);
  // Once a frame: shows the verdict of a finished check.
  void poll();
  bool isRunning() const { return child_ > 0; }
  const WatchBanner& banner() const { return banner_; }

 private:
  void stop();
  std::string checker_;
  PrivateFolder folder_;  // for the checker's games table
  std::string gamesFile_;
  pid_t child_ = -1;
  WatchBanner banner_{WatchBanner::Corner::BottomRight};
};

}  // namespace app
