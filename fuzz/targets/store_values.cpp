// Saved values as the store hands them back: any text under any progress key reads as a value in range.
#include "FuzzSupport.h"
#include "engine/Store.h"
#include "shell/ObjCCalls.h"
#include "shell/ProgressKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  eng::Store& store = eng::Store::instance();
  if (!store.isOpen()) store.open(fuzz::scratchFolder() + "/progress.db");
  if (size < 1) return 0;
  // The first byte picks a key, the rest is the text saved under it.
  using namespace shell::keys;
  const std::string keys[] = {kLevelsCount,
                              kLastLevel,
                              kCoinsCount,
                              kMusicPlaying,
                              kEffectsPlaying,
                              kNotificated,
                              kFbConnected,
                              perLevel(kStarsPrefix, data[0] % 69),
                              perLevel(kScorePrefix, data[0] % 69)};
  const std::string& key = keys[data[0] % std::size(keys)];
  store.setStringForKey(key, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  const int levels = ObjCCalls::getLevelsCount();
  if (levels < 1 || levels > ObjCCalls::kLevelCount) fuzz::brokenPromise();
  const int last = ObjCCalls::getLastLevel();
  if (last < 0 || last >= levels) fuzz::brokenPromise();
  for (int index = 0; index < ObjCCalls::kLevelCount; ++index) {
    const int stars = ObjCCalls::getLevelStars(index);
    if (stars < -1 || stars > 3) fuzz::brokenPromise();
    (void)ObjCCalls::getLevelScore(index);
  }
  (void)ObjCCalls::getCoinsCount();
  (void)ObjCCalls::isMusicPlaying();
  (void)ObjCCalls::isEffectsPlaying();
  (void)ObjCCalls::isNotificated();
  (void)ObjCCalls::isFbConnectWindowShown();
  (void)store.getIntegerForKey(key, 7);
  (void)store.getBoolForKey(key, true);
  // The raise-only setters compare against whatever text is saved.
  ObjCCalls::setScoreForLevel(1000, data[0] % 69);
  ObjCCalls::setStarsForLevel(2, data[0] % 69);
  store.setStringForKey(key, "");
  return 0;
}
