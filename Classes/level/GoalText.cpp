#include "level/GoalText.h"

#include <array>

#include "level/LevelEditor.h"
#include "level/TextFormat.h"
#include "shell/Localization.h"

namespace level {
namespace {

// The colour words by colour 0..5 (5: the cracked bricks): the plural form, the singular form, and the
// form the boss sentence takes.
constexpr std::array<const char*, 6> kColorNames = {"RED", "BLUE", "GREEN", "VIOLET", "YELLOW", "GLASS"};
constexpr std::array<const char*, 6> kOneColorNames = {"RED_ONE",    "BLUE_ONE",   "GREEN_ONE",
                                                       "VIOLET_ONE", "YELLOW_ONE", "GLASS_ONE"};
constexpr std::array<const char*, 6> kBossColorNames = {"RED2",    "BLUE2",   "GREEN2",
                                                        "VIOLET2", "YELLOW2", "GLASS2"};

// A colour outside 0..5 takes the first name, which keeps the index inside the table.
const char* nameOf(const std::array<const char*, 6>& names, int color) {
  return names[static_cast<size_t>(color >= 0 && color < 6 ? color : 0)];
}

// Counts on screen are never 0, so two forms serve every shipped language.
const char* form(const char* one, const char* other, int count) {
  return count == 1 ? one : other;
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

std::string collectText(const std::vector<std::pair<int, int>>& collect, const TextLookup& lookup) {
  std::string goals;
  const size_t n = collect.size();
  for (size_t i = 0; i < n; ++i) {
    const auto [color, count] = collect[i];
    if (i > 0) goals += " ";
    // Languages that name the noun once, with the first count, leave it out of the later ones.
    const char* item = i == 0 ? form("GOAL_ITEM_ONE", "GOAL_ITEM_OTHER", count)
                              : form("GOAL_NEXT_ITEM_ONE", "GOAL_NEXT_ITEM_OTHER", count);
    goals += fillTemplate(lookup(item),
                          {{"count", std::to_string(count)},
                           {"colour", lookup(nameOf(count == 1 ? kOneColorNames : kColorNames, color))}});
    joinListEntry(goals, i, n, i == 0, lookup);
  }
  // The noun after the list (English) agrees with the last count.
  return fillTemplate(lookup(form("GOAL_BREAK_ONE", "GOAL_BREAK_OTHER", collect.back().second)),
                      {{"goals", goals}});
}

std::string bossText(const std::vector<int>& colors, const TextLookup& lookup) {
  std::string names;
  const size_t m = colors.size();
  for (size_t i = 0; i < m; ++i) {
    if (i > 0) names += " ";
    names += lookup(nameOf(kBossColorNames, colors[i]));
    joinListEntry(names, i, m, i <= 1, lookup);
  }
  return fillTemplate(lookup("GOAL_BOSS"), {{"colours", names}});
}

}  // namespace

std::string fillTemplate(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [name, value] : values) {
    const std::string mark = "{" + name + "}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

// Score, bricks, boss: a later goal kind replaces what an earlier one wrote; the moves follow.
std::string composeGoalText(const GoalTextInput& goals, const TextLookup& lookup) {
  const std::string period = goals.maxStep <= 0 ? "." : "";
  std::string text;
  if (goals.maxScore > 0) text = withNumber(lookup("COLLECT_SCORE"), goals.maxScore) + period;
  const size_t n = goals.collect.size();
  if (n >= 1) text = collectText(goals.collect, lookup) + period;
  const size_t m = goals.boss ? goals.bossColors.size() : 0;
  if (goals.boss) text = bossText(goals.bossColors, lookup) + period;

  if (goals.maxStep > 0) {
    const std::vector<std::pair<std::string, std::string>> moves = {{"moves", std::to_string(goals.maxStep)}};
    if (text.empty())
      return fillTemplate(lookup(form("GOAL_SURVIVE_ONE", "GOAL_SURVIVE_OTHER", goals.maxStep)), moves);
    text += (goals.maxScore != 0 || n > 1 || m > 1 ? "\n" : " ") +
            fillTemplate(lookup(form("GOAL_MOVES_ONE", "GOAL_MOVES_OTHER", goals.maxStep)), moves);
  }
  return text;
}

}  // namespace level

level::GoalTextInput LevelEditor::levelGoals() const {
  level::GoalTextInput goals;
  goals.maxScore = flow_.maxScore();
  goals.maxStep = flow_.maxStep();
  for (int j = 0; j < flow_.collectCount() && j < kMaxGoals; ++j) {
    const CertainColor goal = flow_.levelCertainColors()[static_cast<size_t>(j)];
    goals.collect.emplace_back(goal.color, goal.count);
  }
  goals.boss = isBossLevel;
  for (int j = 0; j < bossMaxColors && j < kMaxGoals; ++j)
    goals.bossColors.push_back(flow_.bossColors()[static_cast<size_t>(j)]);
  return goals;
}

std::string LevelEditor::levelGoalText() const {
  return level::composeGoalText(levelGoals(),
                                [](const char* key) { return std::string(Localization::getString(key)); });
}
