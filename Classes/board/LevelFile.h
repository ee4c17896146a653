#pragma once
// A level file read into plain data and checked, before anything on the board changes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LevelCell {
  int kind = 0;
  bool frozen = false;
  int crack = 0;  // only for cracked bricks
};

struct LevelFile {
  static constexpr int kColumns = 8;
  static constexpr int kColumnCapacity = 14;
  static constexpr int kMaxColors = 5;
  // Hits a cracked brick can take at most (its pictures are numbered 2 - crack).
  static constexpr int kMaxCrack = 2;

  int maxScore = 0;
  int maxStep = 0;
  int randColor = 0;
  float addOneRowTime = 0;
  int maxLights = 0;
  int maxBombs = 0;
  int maxSteal = 0;
  int maxBossHealth = 0;
  int freezStep = 0;
  int maxColors = 0;
  int bossMaxColors = 0;
  bool crackLevel = false;
  // Column c, row r (row 0 at the top): eight columns, or none when the file has no brick list.
  std::vector<std::vector<LevelCell>> columns;
  // Goal counts "i0".."i<maxColors-1>"; 0 where the attribute or the element is missing.
  std::vector<int> collectCounts;

  int crackedCount() const;
  int goalCount() const { return maxColors + (crackLevel ? 1 : 0); }
};

struct LevelFileResult {
  std::optional<LevelFile> level;
  bool badXml = false;
  // Why the file was refused (empty when it was read).
  std::string error;
};

// "Level_%03d.xml" for a 0-based level index.
std::string levelFileName(int levelIndex);
LevelFileResult parseLevelFile(const std::vector<uint8_t>& bytes);
