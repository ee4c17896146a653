// The goal text of the level window, put together from each language's sentence templates.
#include <gtest/gtest.h>

#include <map>

#include "StringTable.h"
#include "level/GoalText.h"

namespace {

// Words of a made-up host: English-like templates, boss colours marked so that their forms show.
const std::map<std::string, std::string> kWords = {
    {"COLLECT_SCORE", "Score %d points"},
    {"AND", "and"},
    {"GOAL_BREAK_ONE", "Break {goals} brick"},
    {"GOAL_BREAK_OTHER", "Break {goals} bricks"},
    {"GOAL_ITEM_ONE", "{count} {colour}"},
    {"GOAL_ITEM_OTHER", "{count} {colour}"},
    {"GOAL_NEXT_ITEM_ONE", "{count} {colour}"},
    {"GOAL_NEXT_ITEM_OTHER", "{count} {colour}"},
    {"GOAL_BOSS", "Defeat the boss by breaking {colours} bricks!"},
    {"GOAL_MOVES_ONE", "in {moves} move"},
    {"GOAL_MOVES_OTHER", "in {moves} moves"},
    {"GOAL_SURVIVE_ONE", "Hold out for {moves} move"},
    {"GOAL_SURVIVE_OTHER", "Hold out for {moves} moves"},
    {"RED", "red"},
    {"BLUE", "blue"},
    {"GREEN", "green"},
    {"GLASS", "cracked"},
    {"RED_ONE", "red1"},
    {"RED2", "red2"},
    {"BLUE2", "blue2"},
    {"GREEN2", "green2"},
};

// A key that isn't in the table comes back as itself, so a missing word shows up by name in the
// composed text and fails the comparison instead of vanishing.
std::string word(const char* key) {
  auto it = kWords.find(key);
  return it == kWords.end() ? key : it->second;
}

// The digits in the made-up words show which form was picked: red1 is the form for a count of one,
// red2 the form in the boss sentence, and plain red the form for other counts.
TEST(GoalText, ComposesTheGoalsInTheirOrder) {
  struct Case {
    const char* what;
    // Fields a case doesn't name keep their defaults, so each row sets only the goals it is about.
    // A collect entry is a colour index and a count: {0, 5} reads "5 red", and index 5 is the
    // crack goal.
    level::GoalTextInput goals;
    std::string text;
  };
  // Each item takes its own number form while the noun takes one for the whole sentence: counts 1,
  // 2 and 3 give "red1" but still "bricks". A score beside colours is left out of the text, yet it
  // still moves the moves onto a second line: compare the 9-move row with the 30-move row.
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
       "Break 1 red1, 2 blue\nand 3 green bricks\nin 10 moves"},
      {"the crack goal", {.collect = {{5, 4}}}, "Break 4 cracked bricks."},
      {"one brick and one move take the singular forms",
       {.maxStep = 1, .collect = {{0, 1}}},
       "Break 1 red1 brick in 1 move"},
      {"score and colours: only the colours, and the moves line",
       {.maxScore = 900, .maxStep = 30, .collect = {{0, 10}}},
       "Break 10 red bricks\nin 30 moves"},
      {"three boss colours keep and on the line of the second",
       {.maxStep = 25, .boss = true, .bossColors = {0, 1, 2}},
       "Defeat the boss by breaking red2, blue2 and green2 bricks!\nin 25 moves"},
      {"only a move limit: the moves are the goal", {.maxStep = 12}, "Hold out for 12 moves"},
  };
  for (const Case& c : cases) EXPECT_EQ(level::composeGoalText(c.goals, word), c.text) << c.what;
}

TEST(GoalText, ALongTranslationIsKeptWholeAndOtherMarksStayText) {
  const std::string longWord(500, 'x');
  // The return type is spelled out because the branches return both strings and a plain literal,
  // which a lambda can't deduce to one type.
  auto words = [&](const char* key) -> std::string {
    if (std::string(key) == "GOAL_BREAK_OTHER") return longWord + " {goals} {unknown}";
    // The percent signs would be read as format marks if this text went through a printf-style
    // call, and the repeated mark checks that every occurrence is filled in.
    if (std::string(key) == "GOAL_MOVES_OTHER") return "in {moves} moves (100% %s {moves})";
    return word(key);
  };
  const std::string text = level::composeGoalText({.maxStep = 7, .collect = {{0, 2}}}, words);
  // The count of 2 picks the plural template, {goals} becomes "2 red", and both {moves} become 7.
  // The moves still follow on the same line, however long the sentence is.
  EXPECT_EQ(text, longWord + " 2 red {unknown} in 7 moves (100% %s 7)");
}

// Each shipped language's own forms: number, case and the place of the adjective.
TEST(GoalText, EachLanguageAgreesItsCountsColoursAndNouns) {
  struct Case {
    const char* folder;
    level::GoalTextInput goals;
    std::string text;
  };
  // One brick with twenty moves makes the two number forms differ within a sentence, so a count
  // applied to the wrong part would show.
  const level::GoalTextInput oneRed{.maxStep = 20, .collect = {{0, 1}}};
  // With two colours, Spanish and French name the noun in the first item only: "9 ladrillos
  // violetas y 4 agrietados".
  const level::GoalTextInput violetsAndCracked{.collect = {{3, 9}, {5, 4}}};
  // Boss colours carry no counts and need a form of their own, as in the German "mit roten und
  // violetten Steinen".
  const level::GoalTextInput boss{.maxStep = 53, .boss = true, .bossColors = {0, 3}};
  const level::GoalTextInput oneMove{.maxStep = 1};
  const std::vector<Case> cases = {
      {"values", oneRed, "Break 1 red brick in 20 moves"},
      {"values", violetsAndCracked, "Break 9 violet and 4 cracked bricks."},
      {"values", boss, "Defeat the boss by breaking red and violet bricks\nin 53 moves"},
      {"values", oneMove, "Hold out for 1 move"},
      {"values-de", oneRed, "Zerbrich 1 roten Stein in 20 Zügen"},
      {"values-de", violetsAndCracked, "Zerbrich 9 violette und 4 gesprungene Steine."},
      {"values-de", boss, "Besiege den Boss mit roten und violetten Steinen\nin 53 Zügen"},
      {"values-de", oneMove, "Halte 1 Zug durch"},
      {"values-es", oneRed, "Rompe 1 ladrillo rojo en 20 movimientos"},
      {"values-es", violetsAndCracked, "Rompe 9 ladrillos violetas y 4 agrietados."},
      {"values-es", boss, "Vence al jefe rompiendo ladrillos rojos y violetas\nen 53 movimientos"},
      {"values-es", oneMove, "Aguanta 1 movimiento"},
      {"values-fr", oneRed, "Brise 1 brique rouge en 20 coups"},
      {"values-fr", violetsAndCracked, "Brise 9 briques violettes et 4 fêlées."},
      {"values-fr", boss, "Bats le boss en brisant des briques rouges et violettes\nen 53 coups"},
      {"values-fr", oneMove, "Tiens bon pendant 1 coup"},
  };
  for (const Case& c : cases) {
    // The strings come from the source tree's assets, so rewording a shipped template means
    // updating the expected text here too.
    const host::StringTable table = host::StringTable::loadFile(
        std::string(QV_SOURCE_DIR "/assets/strings/") + c.folder + "/strings.xml");
    auto lookup = [&](const char* key) { return table.text(key).value_or(key); };
    EXPECT_EQ(level::composeGoalText(c.goals, lookup), c.text) << c.folder;
  }
}

}  // namespace
