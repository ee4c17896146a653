// Runs a fuzz target over files and folders of inputs, the way the fuzzer would, and fails when there
// were none: a sanitizer report or a broken promise aborts the program on the input that caused it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsBelow(const fs::path& place) {
  std::vector<fs::path> inputs;
  std::error_code ec;
  if (fs::is_regular_file(place, ec)) inputs.push_back(place);
  if (fs::is_directory(place, ec))
    for (const auto& entry : fs::directory_iterator(place, ec))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<fs::path> inputs = inputsBelow(argv[i]);
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
      std::ifstream in(input, std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      // Said before the run, so the last line names the input that aborted.
      std::fprintf(stderr, "replaying %s\n", input.c_str());
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++replayed;
    }
  }
  std::printf("replayed %zu inputs\n", replayed);
  return replayed > 0 ? 0 : 1;
}
