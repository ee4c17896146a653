// The goal text of the level window, put together from the host's words.
#include <gtest/gtest.h>

#include <map>

#include "level/GoalText.h"

namespace {

// Runs level::composeGoalText on goal inputs and compares the whole returned string, so word
// order, commas, line breaks and the closing period all count. The function gets its words through
// a callback: the test passes word(), which looks keys up in this table, or a lambda that replaces
// two entries and hands the rest to word(). Fields a case leaves out keep their defaults.
const std::map<std::string, std::string> kWords = {
    {"COLLECT_SCORE", "Score %d points"},
    {"BREAK", "Break"},
    {"AND", "and"},
    {"BRICKS", "bricks"},
    {"BRICKS2", "bricks!"},
    {"DEFEAT_BOSS", "Defeat the boss by breaking"},
    {"STEPS", "in %d moves"},
    {"RED", "red"},
    {"BLUE", "blue"},
    {"GREEN", "green"},
    {"GLASS", "glass"},
    {"RED2", "red2"},
    {"BLUE2", "blue2"},
    {"GREEN2", "green2"},
};

// An unknown key comes back as itself, so a word missing from the table shows up by its key in the
// failed comparison.
std::string word(const char* key) {
  auto it = kWords.find(key);
  return it == kWords.end() ? key : it->second;
}

TEST(GoalText, ComposesTheGoalsInTheirOrder) {
  struct Case {
    const char* what;
    level::GoalTextInput goals;
    std::string text;
  };
  // Each collect pair is a colour index and an amount: {0, 5} gives "5 red" and {5, 4} gives "4
  // glass".
  const std::vector<Case> cases = {
      {"a score without a move limit ends with a period", {.maxScore = 500}, "Score 500 points."},
      {"a score and a move limit stand on two lines",
       {.maxScore = 500, .maxStep = 20},
       "Score 500 points\nin 20 moves"},
      {"one colour and moves on one line",
       {.maxStep = 9, .collect = {{0, 5}}},
       "Break 5 red bricks in 9 moves"},
      {"two colours stand on one line, joined by and",
       {.collect = {{0, 5}, {1, 3}}},
       "Break 5 red and 3 blue bricks."},
      {"three colours: a comma, then a line break before and",
       {.maxStep = 10, .collect = {{0, 1}, {1, 2}, {2, 3}}},
       "Break 1 red, 2 blue\nand 3 green bricks\nin 10 moves"},
      {"the crack goal is glass", {.collect = {{5, 4}}}, "Break 4 glass bricks."},
      {"score and colours: only the colours, and the moves line",
       {.maxScore = 900, .maxStep = 30, .collect = {{0, 10}}},
       "Break 10 red bricks\nin 30 moves"},
      {"three boss colours keep and on the line of the second",
       {.maxStep = 25, .boss = true, .bossColors = {0, 1, 2}},
       "Defeat the boss by breaking red2, blue2 and green2 bricks!\nin 25 moves"},
      {"only a move limit", {.maxStep = 12}, "in 12 moves"},
  };
  for (const Case& c : cases) EXPECT_EQ(level::composeGoalText(c.goals, word), c.text) << c.what;
}

TEST(GoalText, ALongTranslationIsKeptWholeAndItsOwnPercentSignsStayText) {
  const std::string longWord(500, 'x');
  auto words = [&](const char* key) -> std::string {
    if (std::string(key) == "BREAK") return longWord;
    // Only %d may be replaced, here by 7; the later "100% %s" must come out unchanged, though a
    // printf-style call would take it for format directives.
    if (std::string(key) == "STEPS") return "in %d moves (100% %s)";
    return word(key);
  };
  const std::string text = level::composeGoalText({.maxStep = 7, .collect = {{0, 2}}}, words);
  EXPECT_EQ(text, longWord + " 2 red bricks in 7 moves (100% %s)");
}

}  // namespace
