// quorvex: the desktop program. Options first, so a bad command line never opens a window.
#include <cstdio>
#include <string>
#include <vector>

#include "AssetPaths.h"
#include "BuildVersion.h"
#include "InputScript.h"
#include "Options.h"
#include "Program.h"
#include "Recording.h"

// Settles everything that can fail before the program runs: options, then assets, then the replay
// or input script, and only then hands all of it to runProgram, whose result becomes the exit
// code. Errors in options, a replay or an input script end with 2, missing assets with 1, and help
// or version with 0.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string program = argc > 0 ? argv[0] : "quorvex";
  app::ParseResult parsed = app::parseOptions(args);
  // Help skips the path check, so it is still printed when another option names a bad path.
  if (parsed.error.empty() && !parsed.options.help) parsed.error = app::checkOptionPaths(parsed.options);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), parsed.error.c_str(), app::usage(program).c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::usage(program).c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("quorvex %s\n", QV_VERSION);
    return 0;
  }
  // The demo starts without this check.
  if (!parsed.options.demo) {
    // Assets may also come from --resources folders; one that holds them all will do.
    std::string missing = app::missingAssetsMessage(app::shippedAssetDir());
    for (const std::string& dir : parsed.options.resourceDirs) {
      if (app::missingAssetsMessage(dir).empty()) missing.clear();
    }
    if (!missing.empty()) {
      std::fprintf(stderr, "%s: %s\n", program.c_str(), missing.c_str());
      return 1;
    }
  }
  app::InputScript input;
  app::ProgressValues replayProgress;
  if (!parsed.options.replayFile.empty()) {
    app::Recording recording = app::loadRecording(parsed.options.replayFile, app::buildVersion());
    if (!recording.error.empty()) {
      std::fprintf(stderr, "%s: --replay %s\n", program.c_str(), recording.error.c_str());
      return 2;
    }
    // Unlike an error, a warning is printed and the replay goes on.
    if (!recording.warning.empty())
      std::fprintf(stderr, "%s: --replay %s\n", program.c_str(), recording.warning.c_str());
    app::applyRecording(recording.header, parsed.options);
    // The run length is checked after the recording's header has been applied to the options,
    // because it is these combined options that will run.
    if (const std::string tooLong = app::checkRunLength(parsed.options); !tooLong.empty()) {
      std::fprintf(stderr, "%s: --replay %s\n", program.c_str(), tooLong.c_str());
      return 2;
    }
    input = std::move(recording.input);
    // Without a replay this stays default-constructed.
    replayProgress = std::move(recording.header.progress);
  } else if (!parsed.options.inputFile.empty()) {
    input = app::loadInputScript(parsed.options.inputFile);
    if (!input.error.empty()) {
      std::fprintf(stderr, "%s: --input %s\n\n%s", program.c_str(), input.error.c_str(),
                   app::usage(program).c_str());
      return 2;
    }
  }
  return app::runProgram(parsed.options, std::move(input), replayProgress);
}
