#pragma once
// Whether a level being played is won, lost or still open, as the level's own end check decided.
#include <string>

class LevelEditor;

namespace levelcheck {

enum class Outcome { Open, Won, Lost };

Outcome levelOutcome(const LevelEditor& level);
// Why a lost level was lost.
std::string lossCause(const LevelEditor& level);

}  // namespace levelcheck
