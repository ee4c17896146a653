#pragma once
// Whether a level being played is won, lost or still open, read from the level scene's goal counters.
#include <string>

class LevelEditor;

namespace levelcheck {

enum class Outcome { Open, Won, Lost };

// A level whose moves ran out is lost only once the board has settled: the last cascades may still win it.
Outcome levelOutcome(const LevelEditor& level, bool settled);
// Why a lost level was lost.
std::string lossCause(const LevelEditor& level);
// The stars a win earns with the moves left.
int starsForWin(const LevelEditor& level);

}  // namespace levelcheck
