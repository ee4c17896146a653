/*
 * Reads memory and descriptor counts from Linux's /proc and the texture count from the cache; tick
 * takes such a sample only when the steady clock has reached the next due time.
 */
#include "ProcessStats.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace app {

ProcessStats sampleProcessStats() {
  ProcessStats stats;
  long pages = 0, resident = 0;
  std::ifstream statm("/proc/self/statm");
  // The second field counts resident pages: 500 pages of 4096 bytes give 500 * 4 = 2000 KiB. A
  // failed read leaves 0.
  if (statm >> pages >> resident) stats.residentKiB = resident * (sysconf(_SC_PAGESIZE) / 1024);
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
       !ec && it != std::filesystem::end(it); it.increment(ec))
    ++stats.openFiles;
  stats.textures = eng::TextureCache::instance().allTextures().size();
  return stats;
}

// An interval of zero or less turns logging off.
void StatsLogger::tick(int frames, double playTime) {
  if (interval_ <= 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (!started_) {
    started_ = true;
    start_ = now;
    next_ = now;
  }
  if (now < next_) return;
  // Counts on from the previous due time, not from now, so small delays do not add up.
  next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(interval_));
  const ProcessStats s = sampleProcessStats();
  // The directory listing holds one descriptor of its own while it counts.
  eng::logLine("Stats: %.0f s, resident %ld KiB, open files %d, textures %zu, frames %d, %.0f s of play",
               std::chrono::duration<double>(now - start_).count(), s.residentKiB, s.openFiles - 1,
               s.textures, frames, playTime);
}

}  // namespace app
