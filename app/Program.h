#pragma once
// The program from its parsed options to its exit status: paths, store, host, display, audio, the game
// (or the demo) and the frame loop.
#include "InputScript.h"
#include "Options.h"

namespace app {

int runProgram(const Options& options, InputScript input);

}  // namespace app
