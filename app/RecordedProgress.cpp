#include "RecordedProgress.h"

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
    if (store.hasKey(key)) values.emplace_back(key, store.getStringForKey(key));
  }
  return values;
}

void restoreProgress(const ProgressValues& values) {
  const std::vector<std::string> known = progressKeys();
  eng::Store& store = eng::Store::instance();
  for (const auto& [key, value] : values) {
    // Only the game's own keys: a recording is outside input and must not fill the store with others.
    bool isKnown = false;
    for (const std::string& k : known) isKnown = isKnown || k == key;
    if (isKnown) store.setStringForKey(key, value);
  }
}

}  // namespace app
