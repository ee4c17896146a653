#pragma once
// Runs every recipe of the art folder on a few threads and writes the asset folder.
#include <string>

namespace assetgen {

struct GeneratorOptions {
  std::string recipeDir;
  std::string outDir;
  int threads = 0;  // 0: one per core
};

// Returns 0 on success; on a recipe fault prints the message naming the recipe and returns 1.
int runGenerator(const GeneratorOptions& options);

}  // namespace assetgen
