#pragma once
// The level designer's loop: the file of the level being played is looked at every frame; once a change
// has settled the file is checked, and a good file restarts the level with the same seed while a refused
// one leaves the last good level on the board and says why, in the log and on the screen. Each good file
// also goes to the level checker, whose verdict comes up in the other corner.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "LevelVerdict.h"
#include "WatchBanner.h"

namespace app {

class LevelWatcher {
 public:
  // `levelNumber` is 1-based; the file is the one the level was opened from (through the search paths).
  // `checker` is the level checker's program (findLevelChecker); empty for none.
  LevelWatcher(int levelNumber, uint64_t seed, const std::string& checker);
  // Once a frame.
  void poll();
  const std::string& path() const { return path_; }
  int reloads() const { return reloads_; }
  // Why the last changed file was refused; empty once a good one came.
  const std::string& refusal() const { return refusal_; }
  const WatchBanner& banner() const { return banner_; }
  const LevelVerdict& verdict() const { return verdict_; }

 private:
  struct Stamp {
    std::filesystem::file_time_type written;
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::optional<Stamp> stamp() const;
  void fileChanged();
  // Hands the file as it is now to the level checker.
  void checkLevel();
  void refuse(const std::string& why);

  int levelNumber_;
  uint64_t seed_;
  std::string name_, path_;
  std::optional<Stamp> seen_;
  int quietFrames_ = -1;  // frames since the last change seen; -1 when nothing is pending
  int reloads_ = 0;
  std::string refusal_;
  WatchBanner banner_{WatchBanner::Corner::BottomLeft};
  LevelVerdict verdict_;
};

}  // namespace app
