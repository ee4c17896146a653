#pragma once
// A recorded game: an input script whose comment lines also carry what the run started from (build, seed,
// level, frame size, frame step, saved progress) and when it ended, so the same build replays it exactly.
//   # quorvex recording
//   # build quorvex 0.9 1a2b3c4d5e6f
//   # seed 1234
//   # level 5            (absent when the run started on the map)
//   # size 640x1136
//   # fixed-dt 0.016666666666666666
//   # progress coinsCount 50
//   2.5 down 520 700     (the touches, as --input reads them)
//   # end 12.75
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "InputScript.h"
#include "Options.h"

namespace app {

struct RecordingHeader {
  std::string build;
  uint64_t seed = 0;
  std::optional<int> level;
  int width = 0, height = 0;
  double fixedDt = 0;
  std::vector<std::pair<std::string, std::string>> progress;  // saved-progress keys and values at the start
  // Absent in a recording that was cut short; parseRecording then sets it to the last touch's time.
  std::optional<double> endTime;
};

struct Recording {
  RecordingHeader header;
  InputScript input;
  std::string error;    // "name: what is wrong", empty when the recording can be replayed
  std::string warning;  // what the replay makes of a damaged but playable recording
};

// The header lines, each ending in a newline.
std::string recordingHeaderText(const RecordingHeader& header);
// Reads a recording; refuses one made by another build than `currentBuild`.
Recording parseRecording(const std::string& text, const std::string& name, const std::string& currentBuild);
Recording loadRecording(const std::string& path, const std::string& currentBuild);
// The run a replay makes: the recorded seed, level, size and frame step, to the recorded end unless the
// command line sets its own limit.
void applyRecording(const RecordingHeader& header, Options& options);

}  // namespace app
