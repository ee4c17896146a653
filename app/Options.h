#pragma once
// The program's command line. Every flag is one row of a table (Options.cpp), so adding one is adding a
// field here and a row there.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Longer than this is a typo, not a run: a day of play, and a frame step of at most ten seconds.
inline constexpr double kMaxRunSeconds = 86400;
inline constexpr double kMaxFrameStep = 10;
// A thousand frames a second for a day of play: a run of more frames is a slip (a frame step of 1e-300),
// and the frame loop counts its frames in an int.
inline constexpr double kMaxRunFrames = kMaxRunSeconds * 1000;

struct Options {
  int width = 640, height = 1136;
  bool sizeGiven = false;  // --size was on the command line (else a window takes its remembered size)
  bool headless = false;
  std::optional<int> frames;
  std::optional<double> seconds;
  std::optional<double> fixedDt;
  std::string screenshot;
  double screenshotEvery = 0;
  std::string screenshotDir;
  std::string inputFile;
  std::string dataDir;
  std::string language;
  std::optional<uint64_t> seed;
  std::vector<std::string> resourceDirs;
  bool demo = false;
  std::optional<int> level;  // open this level (1-based) straight away
  std::string dumpState;     // write the board and counters here when the run ends
  std::string friendsFile;   // the offline social network's people
  std::string recordFile;    // write the seed, level, size, progress and every touch here
  std::string replayFile;    // play a recording back the way it was played
  double statsEvery = 0;     // log memory, open files and textures every this many wall-clock seconds
  bool help = false;
  bool drawEveryFrame = false;  // headless: draw every frame as a window would, for timing
  bool version = false;
  bool watch = false;            // reload the --level file when it changes
  std::string renderer = "sdl";  // what draws: "sdl" (SDL's renderer) or "gles2" (ours, on OpenGL ES 2)
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was good
};

ParseResult parseOptions(const std::vector<std::string>& args);
// Why a run of these options would never end (more than kMaxRunFrames frames); empty when it ends.
std::string checkRunLength(const Options& options);
// What the command line names that must already be there (the resource folders); empty when all is.
std::string checkOptionPaths(const Options& options);
// The usage text, one line per flag, built from the same table.
std::string usage(const std::string& program);

}  // namespace app
