// What a broken brick counts for beyond its points: the collect goal of its colour and the boss's health.
#include "level/LevelEditor.h"

void LevelEditor::countGoalColor(int goalColor) {
  if (collectCount <= 0 || goalColor < 0 || goalColor >= kMaxGoals) return;
  int& left = curCertainColors[static_cast<size_t>(goalColor)];
  if (left > 0) --left;
}

void LevelEditor::hitBoss() {
  if (bossHealth > 0) --bossHealth;
}
