/*
 * Words a level's goals as one text. levelGoalText copies the editor's goal fields into a
 * GoalTextInput and passes Localization as the lookup, so composeGoalText works from its arguments
 * alone. There a collect goal replaces the score sentence and a boss replaces both, while a step
 * limit is added to whichever sentence is left.
 */
#include "level/GoalText.h"

#include <array>

#include "level/LevelEditor.h"
#include "level/TextFormat.h"
#include "shell/Localization.h"

namespace level {
namespace {

constexpr std::array<const char*, 6> kColorNames = {"RED", "BLUE", "GREEN", "VIOLET", "YELLOW", "GLASS"};
constexpr std::array<const char*, 6> kBossColorNames = {"RED2",    "BLUE2",   "GREEN2",
                                                        "VIOLET2", "YELLOW2", "GLASS2"};

// A colour outside 0..5 takes the first name, which keeps the index inside the table.
const char* nameOf(const std::array<const char*, 6>& names, int color) {
  return names[static_cast<size_t>(color >= 0 && color < 6 ? color : 0)];
}

// Between the entries of a list: a comma (then a break from the third entry on), and "and" before the
// last one, on the same line while `andOnSameLine`.
void joinListEntry(std::string& text, size_t i, size_t count, bool andOnSameLine, const TextLookup& lookup) {
  if (count <= 1) return;
  // Five entries get a comma after the first and second, a comma and a break after the third, then
  // "and" before the fifth; the last one adds nothing.
  if (i + 2 == count) {
    text += (andOnSameLine ? " " : "\n") + lookup("AND");
  } else if (i + 2 < count) {
    text += i <= 1 ? "," : ",\n";
  }
}

}  // namespace

std::string composeGoalText(const GoalTextInput& goals, const TextLookup& lookup) {
  // With a step limit the steps text follows, so the sentence before it stays open.
  const std::string period = goals.maxStep <= 0 ? "." : "";
  std::string text;
  if (goals.maxScore > 0) text = withNumber(lookup("COLLECT_SCORE"), goals.maxScore) + period;

  const size_t n = goals.collect.size();
  if (n >= 1) {
    text = lookup("BREAK");
    for (size_t i = 0; i < n; ++i) {
      text += " " + std::to_string(goals.collect[i].second) + " " +
              lookup(nameOf(kColorNames, goals.collect[i].first));
      joinListEntry(text, i, n, i == 0, lookup);
    }
    text += " " + lookup("BRICKS") + period;
  }

  const size_t m = goals.boss ? goals.bossColors.size() : 0;
  if (goals.boss) {
    text = lookup("DEFEAT_BOSS");
    for (size_t i = 0; i < m; ++i) {
      text += " " + lookup(nameOf(kBossColorNames, goals.bossColors[i]));
      joinListEntry(text, i, m, i <= 1, lookup);
    }
    text += " " + lookup("BRICKS2") + period;
  }

  if (goals.maxStep > 0) {
    const std::string steps = withNumber(lookup("STEPS"), goals.maxStep);
    if (text.empty()) {
      text = steps;
    } else {
      // One colour keeps the steps on the same line, two or more move them down; so does a score
      // goal, even when its own sentence was replaced.
      text += (goals.maxScore != 0 || n > 1 || m > 1 ? "\n" : " ") + steps;
    }
  }
  return text;
}

}  // namespace level

std::string LevelEditor::levelGoalText() const {
  level::GoalTextInput goals;
  goals.maxScore = maxScore;
  goals.maxStep = maxStep;
  for (int j = 0; j < collectCount && j < kMaxGoals; ++j) {
    const CertainColor goal = levelCertainColors[static_cast<size_t>(j)];
    goals.collect.emplace_back(goal.color, goal.count);
  }
  goals.boss = isBossLevel;
  for (int j = 0; j < bossMaxColors && j < kMaxGoals; ++j)
    goals.bossColors.push_back(bossColors[static_cast<size_t>(j)]);
  return level::composeGoalText(goals,
                                [](const char* key) { return std::string(Localization::getString(key)); });
}
