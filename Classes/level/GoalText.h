#pragma once
// The goal text of the level window: the score to reach, the bricks to break or the boss to defeat, and
// the move limit. Each language gives whole sentence templates ("Break {goals}", "{count} {colour}",
// "in {moves} moves"), in a singular and a plural form where its grammar needs them, so that a count,
// its colour and its noun always agree.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace level {

struct GoalTextInput {
  int maxScore = 0;
  int maxStep = 0;
  // (colour 0..5, count) of each collect goal, in file order.
  std::vector<std::pair<int, int>> collect = {};
  bool boss = false;
  std::vector<int> bossColors = {};
};

// The host's text for a key.
using TextLookup = std::function<std::string(const char* key)>;

std::string composeGoalText(const GoalTextInput& goals, const TextLookup& text);

// `text` with every "{name}" of `values` replaced; other braces stay as written.
std::string fillTemplate(std::string text, const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace level
