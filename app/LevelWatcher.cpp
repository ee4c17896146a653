#include "LevelWatcher.h"

#include "board/LevelFile.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "shell/DevEntry.h"

namespace app {
namespace {

// An editor may write a file in pieces: it is read once it has stayed the same for a few frames.
constexpr int kSettleFrames = 3;

}  // namespace

LevelWatcher::LevelWatcher(int levelNumber, uint64_t seed, const std::string& checker)
    : levelNumber_(levelNumber),
      seed_(seed),
      name_(levelFileName(levelNumber - 1)),
      path_(eng::Files::instance().fullPathForFilename(name_)),
      seen_(stamp()),
      verdict_(checker) {
  eng::logLine("Watch: %s (%s), seed %llu", name_.c_str(), path_.c_str(), (unsigned long long)seed_);
  checkLevel();
}

void LevelWatcher::checkLevel() {
  verdict_.start(levelNumber_, std::filesystem::path(path_).parent_path().string());
}

std::optional<LevelWatcher::Stamp> LevelWatcher::stamp() const {
  std::error_code ec;
  Stamp s;
  s.written = std::filesystem::last_write_time(path_, ec);
  if (ec) return std::nullopt;
  s.size = std::filesystem::file_size(path_, ec);
  if (ec) return std::nullopt;
  return s;
}

void LevelWatcher::poll() {
  banner_.update();
  verdict_.poll();
  const std::optional<Stamp> now = stamp();
  if (now != seen_) {
    seen_ = now;
    quietFrames_ = 0;
    return;
  }
  if (quietFrames_ < 0 || ++quietFrames_ < kSettleFrames) return;
  quietFrames_ = -1;
  fileChanged();
}

void LevelWatcher::refuse(const std::string& why) {
  // A file saved in two steps may be seen twice with the same fault.
  if (why == refusal_) return;
  refusal_ = why;
  eng::logLine("Watch: %s refused: %s; the last good level stays", name_.c_str(), why.c_str());
  banner_.keep(name_ + " refused: " + why + "\nThe last good level stays.", true);
}

void LevelWatcher::fileChanged() {
  if (!seen_) return refuse("the file is gone");
  const auto bytes = eng::Files::instance().getFileData(path_);
  if (!bytes || bytes->empty()) return refuse(bytes ? "the file is empty" : "the file cannot be read");
  const LevelFileResult parsed = parseLevelFile(*bytes);
  if (!parsed.level) return refuse(parsed.error);

  if (!shell::dev::levelBuilt()) return;
  // The same seed gives the same random bricks, so only the designer's change shows.
  eng::seedRandom(seed_);
  const std::string error = shell::dev::reopenLevel(levelNumber_);
  if (!error.empty()) return refuse(error);
  refusal_.clear();
  ++reloads_;
  eng::logLine("Watch: %s reloaded (%d)", name_.c_str(), reloads_);
  banner_.flash(name_ + " reloaded");
  checkLevel();
}

}  // namespace app
