/*
 * Lets code outside the level open, inspect and steer the LevelEditor without holding a pointer to
 * it. The shared level is looked up again on each call, because it can be released and rebuilt.
 * Without one, the queries answer null, false or an empty list, and levelBoard() still gives its
 * fixed measures.
 */
#include "shell/DevEntry.h"

#include <fstream>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "level/LevelEditor.h"
#include "level/window/LevelWindowTags.h"
#include "widgets/TouchableSprite.h"

namespace shell::dev {

eng::Scene* levelScene() {
  return LevelEditor::getScene();
}

bool levelRuns() {
  eng::Scene* scene = LevelEditor::getScene();
  // A level that is built but is not the running scene answers false here, while levelBuilt()
  // answers true.
  return scene && eng::Director::instance().getRunningScene() == scene && LevelEditor::sharedInstance();
}

bool openLevelDirectly(int number, std::string& error) {
  if (LevelEditor::openLevelDirectly(number)) return true;
  // The text is written only on failure, and it is empty when no level instance exists to explain
  // it.
  error = LevelEditor::sharedInstance() ? LevelEditor::sharedInstance()->levelFileError : std::string();
  return false;
}

bool levelBuilt() {
  return LevelEditor::sharedInstance() != nullptr;
}

std::string reopenLevel(int number) {
  LevelEditor* level = LevelEditor::sharedInstance();
  if (!level) return "no level is built";
  eng::Node* sender = eng::Node::create();
  // openLevel() takes a sender node, and the tag carries the level counted from zero: number 5
  // becomes tag 4.
  sender->setTag(number - 1);
  level->openLevel(sender);
  return level->levelFileError;
}

std::vector<std::string> levelStateDumpLines() {
  const LevelEditor* level = LevelEditor::sharedInstance();
  return level ? level->stateDumpLines() : std::vector<std::string>();
}

bool writeStateDumpLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
  // Buffered lines reach the file only on a flush, so a failed write shows in the stream state
  // tested next. A file that could not be opened fails the same test.
  out.flush();
  if (!out) {
    eng::logLine("State dump: could not write %s", path.c_str());
    return false;
  }
  return true;
}

LevelBoard levelBoard() {
  LevelBoard board{LevelEditor::kColumns, LevelEditor::kColumnWidth, LevelEditor::kRowHeight};
  if (const LevelEditor* level = LevelEditor::sharedInstance()) {
    board.leftX = level->board().boardLeftX();
    board.bottomRowY = level->board().bottomRowY();
    board.topY = level->board().boardTopY();
  }
  return board;
}

bool levelHoldsLift() {
  const LevelEditor* level = LevelEditor::sharedInstance();
  return level && !level->board().tapBricks().empty();
}

TouchableSprite* levelWindow() {
  const LevelEditor* level = LevelEditor::sharedInstance();
  return level ? level->window().frame() : nullptr;
}

bool levelPaused() {
  const LevelEditor* level = LevelEditor::sharedInstance();
  return level && level->paused;
}

void pressLevelPause() {
  LevelEditor* level = LevelEditor::sharedInstance();
  if (!level) return;
  // A visible connect offer takes the press: it closes and the pause button is not pressed, so
  // pausing needs another press.
  if (level->window().connectOffer() &&
      level->window().connectOffer()->getOpacity() > level::kClosedOpacity) {
    LevelEditor::playTapSound();
    level->closeConnectOffer();
    return;
  }
  level->pausePressed(level->hud().pauseButton());
}

}  // namespace shell::dev
