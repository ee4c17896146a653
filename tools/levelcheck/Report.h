#pragma once
// The checker's summary per level, the goals the levels must meet, and the files of a full run: a Markdown
// and a CSV table and a plot of the difficulty curve drawn by gnuplot.
#include <map>
#include <string>
#include <vector>

#include "BotPlayer.h"

namespace levelcheck {

struct LevelSummary {
  int level = 0;
  bool boss = false;
  int games = 0, wins = 0, threeStars = 0;
  double winRate = 0;  // percent
  double meanStars = 0, meanMoves = 0, meanSeconds = 0;
  std::map<std::string, int> losses;  // cause → count
};

std::vector<LevelSummary> summarise(const std::vector<GameResult>& results);
// The goals the levels are held to; one line per goal missed (empty when all are met).
std::vector<std::string> missedGoals(const std::vector<LevelSummary>& levels);
std::string markdownTable(const std::vector<LevelSummary>& levels, const std::string& footer);
std::string csvTable(const std::vector<LevelSummary>& levels);
// One line per game, for tuning the levels from the raw games rather than the means.
std::string gamesCsv(const std::vector<GameResult>& results);
// Draws `png` from `csv` with gnuplot; false (with `error`) when gnuplot cannot be run or fails.
bool plotDifficulty(const std::string& csv, const std::string& png, std::string& error);

}  // namespace levelcheck
