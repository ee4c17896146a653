#pragma once
// The program from its parsed options to its exit status: paths, store, host, display, audio, the game
// (or the demo) and the frame loop.
#include "InputScript.h"
#include "Options.h"
#include "RecordedProgress.h"

namespace app {

// `replayProgress`: with --replay, the saved progress the recorded game started from.
int runProgram(const Options& options, InputScript input, const ProgressValues& replayProgress = {});

}  // namespace app
