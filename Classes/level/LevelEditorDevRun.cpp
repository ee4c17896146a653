// Development entry points of the desktop program: a level opened straight away, and the state at the
// end of a run as a bug report needs it.
#include "engine/Director.h"
#include "engine/Log.h"
#include "level/LevelEditor.h"
#include "shell/DevEntry.h"
#include "shell/GameData.h"
#include "shell/ObjCCalls.h"

bool LevelEditor::openLevelDirectly(int levelNumber) {
  // The map, which loads the balance and the switches on the way to a level, is skipped here.
  GameData::init();
  eng::Scene* levelScene = scene();
  eng::Node* sender = eng::Node::create();
  sender->setTag(levelNumber - 1);
  sharedInstance()->openLevel(sender);
  if (!sharedInstance()->levelFileError.empty()) return false;
  eng::Director& director = eng::Director::instance();
  if (director.getRunningScene()) {
    director.replaceScene(levelScene);
  } else {
    director.runWithScene(levelScene);
  }
  return true;
}

std::vector<std::string> LevelEditor::stateDumpLines() const {
  std::vector<std::string> lines = currentBlocksLines();
  for (int value : {flow_.score(), flow_.movesLeft(), flow_.goalsLeft(), flow_.bossHealth()})
    lines.push_back(std::to_string(value));
  for (const std::string& line : progressDumpLines()) lines.push_back(line);
  return lines;
}

std::vector<std::string> LevelEditor::progressDumpLines() const {
  const char* result = flow_.result() == LevelResult::Won    ? "won"
                       : flow_.result() == LevelResult::Lost ? "lost"
                                                             : "playing";
  const char* reason = flow_.result() != LevelResult::Lost ? "none"
                       : flow_.overflowed()                ? "REACH_BLOCKS"
                                                           : "NO_MOVES";
  const int unlocked = ObjCCalls::getLevelsCount();
  // The total as the map computes it when it is built: the best scores of the unlocked levels.
  int total = 0;
  for (int i = 0; i < unlocked; ++i) total += ObjCCalls::getLevelScore(i);
  return {result,
          reason,
          std::to_string(flow_.starsEarned()),
          std::to_string(GameData::getCoins()),
          std::to_string(ObjCCalls::getLevelStars(levelIndex)),
          std::to_string(ObjCCalls::getLevelScore(levelIndex)),
          std::to_string(unlocked),
          std::to_string(total)};
}

bool LevelEditor::writeStateDump(const std::string& path) {
  if (!m_sharedInstance) {
    eng::logLine("State dump: no level was opened, %s not written", path.c_str());
    return false;
  }
  return shell::dev::writeStateDumpLines(path, m_sharedInstance->stateDumpLines());
}
