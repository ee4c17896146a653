#pragma once
// The checker's summary per level and pace, the targets the levels are held to at a person's pace, and the
// files of a full run: a Markdown and a CSV table and a plot of the difficulty curve drawn by gnuplot.
#include <map>
#include <string>
#include <vector>

#include "BotPlayer.h"

namespace levelcheck {

// The pace the targets are measured at: a person who takes two seconds over a move.
constexpr double kTargetPace = 2;

struct PaceSummary {
  double think = 0;
  int games = 0, wins = 0, threeStars = 0;
  int quickWins = 0;    // won within 3 moves
  int warnedGames = 0;  // games in which a column reached the warning height
  double winRate = 0;   // percent
  double meanStars = 0, medianMoves = 0, medianSeconds = 0;
  std::map<std::string, int> losses;  // cause → count
};

struct LevelSummary {
  int level = 0;
  bool boss = false;
  std::string shape, goals;
  bool moveLimit = false;
  std::vector<PaceSummary> paces;  // slowest last
  // The figures at the target pace, or at the slowest pace played when it was not played.
  const PaceSummary& target() const;
  std::vector<std::string> missed;  // the targets this level misses
};

std::vector<LevelSummary> summarise(const std::vector<GameResult>& results);
// Fills each level's `missed` and returns every miss, one line each (empty when all targets are met).
std::vector<std::string> checkTargets(std::vector<LevelSummary>& levels);
std::string markdownTable(const std::vector<LevelSummary>& levels, const std::string& footer);
std::string csvTable(const std::vector<LevelSummary>& levels);
// One line per game, for tuning the levels from the raw games rather than the means.
std::string gamesCsv(const std::vector<GameResult>& results);
// Draws `png` from `csv` with gnuplot; false (with `error`) when gnuplot cannot be run or fails.
bool plotDifficulty(const std::string& csv, const std::string& png, const std::vector<double>& paces,
                    std::string& error);

}  // namespace levelcheck
