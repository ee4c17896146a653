// assetgen --recipes DIR --out DIR [--threads N]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Generator.h"

// Reads the arguments as flag and value pairs, hence the step of 2 and the i + 1 bound. A bad
// command line returns 2 before any work starts; otherwise the exit status is what runGenerator
// returns.
int main(int argc, char** argv) {
  assetgen::GeneratorOptions options;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--recipes")
      options.recipeDir = argv[i + 1];
    else if (flag == "--out")
      options.outDir = argv[i + 1];
    else if (flag == "--threads")
      options.threads = std::atoi(argv[i + 1]);
    else {
      std::fprintf(stderr, "assetgen: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (options.recipeDir.empty() || options.outDir.empty()) {
    std::fprintf(stderr, "usage: assetgen --recipes DIR --out DIR [--threads N]\n");
    return 2;
  }
  return assetgen::runGenerator(options);
}
