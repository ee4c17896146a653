// quorvex: the desktop program. Options first, so a bad command line never opens a window.
#include <cstdio>
#include <string>
#include <vector>

#include "InputScript.h"
#include "Options.h"
#include "Program.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string program = argc > 0 ? argv[0] : "quorvex";
  app::ParseResult parsed = app::parseOptions(args);
  if (parsed.error.empty() && !parsed.options.help) parsed.error = app::checkOptionPaths(parsed.options);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), parsed.error.c_str(), app::usage(program).c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::usage(program).c_str(), stdout);
    return 0;
  }
  app::InputScript input;
  if (!parsed.options.inputFile.empty()) {
    input = app::loadInputScript(parsed.options.inputFile);
    if (!input.error.empty()) {
      std::fprintf(stderr, "%s: --input %s\n\n%s", program.c_str(), input.error.c_str(),
                   app::usage(program).c_str());
      return 2;
    }
  }
  return app::runProgram(parsed.options, std::move(input));
}
