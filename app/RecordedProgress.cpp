#include "RecordedProgress.h"

#include <map>
#include <set>

#include "BuildVersion.h"
#include "engine/Store.h"
#include "shell/ObjCCalls.h"
#include "shell/ProgressKeys.h"

namespace app {
namespace {

std::vector<std::string> progressKeys() {
  namespace k = shell::keys;
  std::vector<std::string> keys = {k::kLevelsCount,    k::kLastLevel,   k::kCoinsCount,  k::kMusicPlaying,
                                   k::kEffectsPlaying, k::kNotificated, k::kFbConnected, k::kHintsShown};
  for (int i = 0; i < ObjCCalls::kLevelCount; ++i) {
    keys.push_back(k::perLevel(k::kStarsPrefix, i));
    keys.push_back(k::perLevel(k::kScorePrefix, i));
  }
  return keys;
}

}  // namespace

ProgressValues progressSnapshot() {
  eng::Store& store = eng::Store::instance();
  ProgressValues values;
  for (const std::string& key : progressKeys()) {
    // Absent keys are left out instead of being saved as empty text, so the snapshot keeps "never
    // set" distinct from "set to nothing".
    if (store.hasKey(key)) values.emplace_back(key, store.getStringForKey(key));
  }
  return values;
}

void restoreProgress(const ProgressValues& values) {
  // Only the game's own keys: a recording is outside input and must not fill the store with others. A key
  // named again takes its last value; one transaction, so a long list costs no more than the keys it sets.
  const std::vector<std::string> keys = progressKeys();
  const std::set<std::string> known(keys.begin(), keys.end());
  std::map<std::string, std::string> last;
  for (const auto& [key, value] : values)
    if (known.count(key)) last[key] = value;
  eng::Store& store = eng::Store::instance();
  store.writeTogether([&] {
    for (const auto& [key, value] : last) store.setStringForKey(key, value);
  });
}

RecordingHeader headerStartingNow(uint64_t seed, std::optional<int> level, int width, int height,
                                  double fixedDt) {
  RecordingHeader header;
  header.build = buildVersion();
  header.seed = seed;
  header.level = level;
  header.width = width;
  header.height = height;
  header.fixedDt = fixedDt;
  header.progress = progressSnapshot();
  return header;
}

}  // namespace app
