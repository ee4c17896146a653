#pragma once
// What the desktop program reaches of the level scene: opening a level from the command line, reloading
// a watched one, the state dump, where the board stands for the column cursor, and the level's pause and
// window for its keys. The program needs nothing else of the scene.
#include <string>
#include <vector>

namespace eng {
class Scene;
}
class TouchableSprite;

namespace shell::dev {

// The level scene, or null before one was built.
eng::Scene* levelScene();
// True while a level is built and its scene is the running one.
bool levelRuns();

// Builds the level scene if needed, opens level `number` (1-based) and runs it. False, with why in
// `error` and the running scene left alone, when its file cannot be used.
bool openLevelDirectly(int number, std::string& error);
// True once a level was built, so it can be reopened or dumped.
bool levelBuilt();
// Opens level `number` afresh in the built level (its file read again); empty, or why it could not.
std::string reopenLevel(int number);
// The built level's state dump: its board, counters, result and the saved progress, one value a line.
std::vector<std::string> levelStateDumpLines();
// Writes `lines` to `path` (replacing it); false, said in the log, when it cannot.
bool writeStateDumpLines(const std::string& path, const std::vector<std::string>& lines);

// The board's grid, and where the built level stands it, in design points.
struct LevelBoard {
  int columns = 0;
  float columnWidth = 0, rowHeight = 0;
  float leftX = 0;       // left edge of the first column
  float bottomRowY = 0;  // the lowest row, where lifted groups wait
  float topY = 0;        // the top row
};
// The grid always; the place only once a level was built (zero before).
LevelBoard levelBoard();
// True while the built level holds a lifted group.
bool levelHoldsLift();

// The built level's window (start, pause, end), or null.
TouchableSprite* levelWindow();
bool levelPaused();
// The level's pause button, as if pressed: pauses, or resumes a paused level. While the offer to connect
// shows over a won level, it closes the offer instead (the way back and pause keys take).
void pressLevelPause();

}  // namespace shell::dev
