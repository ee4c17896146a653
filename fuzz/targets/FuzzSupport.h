#pragma once
// Shared by the fuzz targets: a quiet log, a scratch folder as the only search path, and the per-input
// clean-up that keeps one input from leaking into the next.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Labels.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace fuzz {

// Loaders log every refusal; at thousands of inputs a second that drowns the fuzzer's own report.
inline void quietLog() {
  static const bool once = [] {
    eng::setLogSink([](const std::string&) {});
    return true;
  }();
  (void)once;
}

// A folder in memory when the machine has one, so writing each input costs no disk I/O. It is searched
// first, then the built asset folder QV_FUZZ_ASSETS names (fuzz/run and the replay test set it), so the
// pictures a shipped definition, atlas or font names are found and its mutants get past them to the code
// behind. The folder goes when the process ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::exists("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    path_ = (base / ("quorvex-fuzz-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(path_, ec);
    std::vector<std::string> paths = {path_};
    if (const char* assets = std::getenv("QV_FUZZ_ASSETS"); assets && *assets) paths.emplace_back(assets);
    eng::Files::instance().setSearchPaths(paths);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline const std::string& scratchFolder() {
  static const ScratchFolder folder;
  return folder.path();
}

inline void writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream out(scratchFolder() + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// A solid picture the inputs can name as their texture or page, written on the first call.
inline void provideScratchPng(const std::string& name, int width, int height) {
  static std::set<std::string> written;
  if (!written.insert(name).second) return;
  std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 200);
  std::string error;
  eng::writePng(scratchFolder() + "/" + name, width, height, rgba, error);
}

// What an input built is let go before the next one. The scratch pictures stay cached: decoding them
// again for every input would cost more than the input itself.
inline void releaseEverything() {
  eng::AutoreleasePool::instance().drain();
  eng::FontCache::instance().clear();
  eng::SpriteFrameCache::instance().removeAll();
}

// A promise of a loader that an accepted input broke: the fuzzer reports it like a crash.
[[noreturn]] inline void brokenPromise() {
  std::abort();
}

}  // namespace fuzz
