#pragma once
// The goal text of the level window: the score to reach, the bricks to break or the boss to defeat, and
// the move limit, put together from the host's words.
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

}  // namespace level
