#include "shell/ObjCCalls.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Store.h"
#include "shell/HostBridge.h"
#include "shell/HostCalls.h"
#include "shell/ProgressKeys.h"

namespace shell::keys {
std::string perLevel(const char* prefix, int index) {
  char key[48];
  std::snprintf(key, sizeof key, "%s%d", prefix, index);
  return key;
}
}  // namespace shell::keys

namespace {

using namespace shell::keys;

eng::Store& store() {
  return eng::Store::instance();
}

// A saved text that is no number (or no boolean) reads back as whatever default is asked with, so two
// different defaults tell it apart. It reads as the key's default, is logged, and stays stored.
int readInt(const std::string& key, int fallback) {
  if (!store().hasKey(key)) return fallback;
  const int value = store().getIntegerForKey(key, INT_MIN);
  if (value == store().getIntegerForKey(key, INT_MAX)) return value;
  eng::logLine("Saved \"%s\" is not a number, using %d", key.c_str(), fallback);
  return fallback;
}

bool readBool(const std::string& key, bool fallback) {
  if (!store().hasKey(key)) return fallback;
  const bool value = store().getBoolForKey(key, false);
  if (value == store().getBoolForKey(key, true)) return value;
  eng::logLine("Saved \"%s\" is not a boolean, using %s", key.c_str(), fallback ? "true" : "false");
  return fallback;
}

// A saved value outside its range is used clamped; the store keeps what it has (nothing saved is lost).
int clamped(const std::string& key, int value, int low, int high) {
  if (value >= low && value <= high) return value;
  const int fixed = std::clamp(value, low, high);
  eng::logLine("Saved \"%s\" = %d is outside %d..%d, using %d", key.c_str(), value, low, high, fixed);
  return fixed;
}

void writeInt(const std::string& key, int value) {
  store().setIntegerForKey(key, value);
  store().flush();
}

void writeBool(const std::string& key, bool value) {
  store().setBoolForKey(key, value);
  store().flush();
}

bool validLevelIndex(int index, const char* what) {
  if (index >= 0 && index < ObjCCalls::kLevelCount) return true;
  eng::logLine("%s for level index %d ignored: no such level", what, index);
  return false;
}

}  // namespace

int ObjCCalls::getLevelsCount() {
  return clamped(kLevelsCount, readInt(kLevelsCount, kDefaultLevelsCount), 1, kLevelCount);
}

void ObjCCalls::setLevelsCount(long count) {
  const int saved = getLevelsCount();
  if (count < saved || count > kLevelCount) {
    eng::logLine("levelsCount %ld refused (saved %d, at most %d)", count, saved, kLevelCount);
    return;
  }
  writeInt(kLevelsCount, static_cast<int>(count));
}

int ObjCCalls::getLastLevel() {
  return clamped(kLastLevel, readInt(kLastLevel, kDefaultLastLevel), 0, getLevelsCount() - 1);
}

void ObjCCalls::setLastLevel(int index) {
  if (!validLevelIndex(index, "lastLevel")) return;
  writeInt(kLastLevel, index);
}

int ObjCCalls::getLevelStars(int index) {
  if (!validLevelIndex(index, "Stars")) return kDefaultStars;
  const std::string key = perLevel(kStarsPrefix, index);
  return clamped(key, readInt(key, kDefaultStars), -1, 3);
}

void ObjCCalls::setStarsForLevel(int stars, int index) {
  if (!validLevelIndex(index, "Stars")) return;
  if (stars < 0 || stars > 3) {
    eng::logLine("Stars %d for level index %d ignored: not 0..3", stars, index);
    return;
  }
  const std::string key = perLevel(kStarsPrefix, index);
  if (stars > readInt(key, kDefaultStars)) writeInt(key, stars);
}

int ObjCCalls::getLevelScore(int index) {
  if (!validLevelIndex(index, "Score")) return kDefaultScore;
  return readInt(perLevel(kScorePrefix, index), kDefaultScore);
}

void ObjCCalls::setScoreForLevel(int score, int index) {
  if (!validLevelIndex(index, "Score")) return;
  const std::string key = perLevel(kScorePrefix, index);
  if (!store().hasKey(key) || score > readInt(key, kDefaultScore)) writeInt(key, score);
}

int ObjCCalls::getCoinsCount() {
  return readInt(kCoinsCount, kDefaultCoins);
}
void ObjCCalls::setCoinsCount(int coins) {
  writeInt(kCoinsCount, coins);
}
bool ObjCCalls::isMusicPlaying() {
  return readBool(kMusicPlaying, true);
}
void ObjCCalls::setMusicEnabled(bool on) {
  writeBool(kMusicPlaying, on);
}
bool ObjCCalls::isEffectsPlaying() {
  return readBool(kEffectsPlaying, true);
}
void ObjCCalls::setEffectsEnabled(bool on) {
  writeBool(kEffectsPlaying, on);
}
bool ObjCCalls::isNotificated() {
  return readBool(kNotificated, true);
}
void ObjCCalls::setNotificated(bool on) {
  writeBool(kNotificated, on);
}
bool ObjCCalls::isFbConnectWindowShown() {
  return readBool(kFbConnected, false);
}
void ObjCCalls::setFbConnectWindowShown(bool shown) {
  writeBool(kFbConnected, shown);
}

void ObjCCalls::OpenURL(const char* address) {
  jni_openURL(address);
}
void ObjCCalls::openURLWithFacebook() {
  shell::hostBridge().openURLWithFacebook();
}
