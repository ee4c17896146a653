/*
 * Reads the level's flow: a result other than won or lost counts as open, and a loss without
 * overflow counts as "no moves".
 */
#include "LevelOutcome.h"

#include "level/LevelEditor.h"

namespace levelcheck {

Outcome levelOutcome(const LevelEditor& l) {
  switch (l.flow().result()) {
    case LevelEditor::LevelResult::Won:
      return Outcome::Won;
    case LevelEditor::LevelResult::Lost:
      return Outcome::Lost;
    default:
      return Outcome::Open;
  }
}

std::string lossCause(const LevelEditor& l) {
  return l.flow().overflowed() ? "overflow" : "no moves";
}

}  // namespace levelcheck
