/*
 * Turns typed calls on the player's progress into reads and writes of one shared key-value store.
 * Reads go through readInt or readBool, which fall back to a default, and some results are then
 * clamped for the caller. Writes take one of three paths: a plain set with a flush, a raise that
 * gives way to a higher saved value, or an addition made by the store itself. The page calls at
 * the end go to the host instead.
 */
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
  // Index 4 with "starsCount" gives "starsCount4". The buffer has room for the ten-character
  // prefixes used here plus any int; a much longer prefix would be cut, and the keys of different
  // levels could then become equal.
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

// A saved text that is no number (or no boolean) reads as the key's default, is logged, and stays stored.
// Each value is read in one statement, so a write by another game in between cannot mix two readings.
int readInt(const std::string& key, int fallback) {
  const eng::Stored<int> saved = store().lookupInteger(key);
  if (saved.state == eng::StoredState::Value) return saved.value;
  if (saved.state == eng::StoredState::Mistyped)
    eng::logLine("Saved \"%s\" is not a number, using %d", key.c_str(), fallback);
  // A state other than Value or Mistyped gets the fallback without a log line.
  return fallback;
}

bool readBool(const std::string& key, bool fallback) {
  const eng::Stored<bool> saved = store().lookupBool(key);
  if (saved.state == eng::StoredState::Value) return saved.value;
  if (saved.state == eng::StoredState::Mistyped)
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

// Accepts 0..68. For other indexes the getters return their default and the setters write nothing.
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
  // Compared while still a long, so the cast below cannot change the value.
  if (count < saved || count > kLevelCount) {
    eng::logLine("levelsCount %ld refused (saved %d, at most %d)", count, saved, kLevelCount);
    return;
  }
  // The last argument is what a missing key counts as: 0 here, so even a first count of 1 is a
  // raise and gets written.
  store().raiseIntegerForKey(kLevelsCount, static_cast<int>(count), kDefaultLevelsCount - 1);
}

int ObjCCalls::getLastLevel() {
  // The upper bound follows the unlocked levels: with 5 unlocked, a saved 7 is used as 4.
  // getLevelsCount gives at least 1, so the range is never empty, as std::clamp requires.
  return clamped(kLastLevel, readInt(kLastLevel, kDefaultLastLevel), 0, getLevelsCount() - 1);
}

void ObjCCalls::setLastLevel(int index) {
  // Checked against all levels, not just the unlocked ones; getLastLevel applies that tighter
  // bound on reading.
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
  // A missing key counts as -1, so a first win with 0 stars is still a raise and marks the level
  // completed.
  store().raiseIntegerForKey(key, stars, kDefaultStars);
}

int ObjCCalls::getLevelScore(int index) {
  if (!validLevelIndex(index, "Score")) return kDefaultScore;
  // 0 can mean no saved score or a saved 0; only the stars tell whether the level was completed.
  return readInt(perLevel(kScorePrefix, index), kDefaultScore);
}

void ObjCCalls::setScoreForLevel(int score, int index) {
  if (!validLevelIndex(index, "Score")) return;
  // A level never completed has no saved score: its first score is written whatever it is.
  store().raiseIntegerForKey(perLevel(kScorePrefix, index), score, INT_MIN);
}

int ObjCCalls::getCoinsCount() {
  return readInt(kCoinsCount, kDefaultCoins);
}
void ObjCCalls::setCoinsCount(int coins) {
  writeInt(kCoinsCount, coins);
}

int ObjCCalls::addToCoinsCount(int delta) {
  // A missing balance counts as 50 and the floor is 0: on a fresh store, spending 20 leaves 30 and
  // spending 80 leaves 0.
  return store().addToIntegerForKey(kCoinsCount, delta, kDefaultCoins, 0);
}

void ObjCCalls::saveTogether(const std::function<void()>& writes) {
  store().writeTogether(writes);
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
  // The one switch that defaults to false: with nothing saved, the window counts as not yet shown.
  return readBool(kFbConnected, false);
}
void ObjCCalls::setFbConnectWindowShown(bool shown) {
  writeBool(kFbConnected, shown);
}
bool ObjCCalls::isHintsShown() {
  return readBool(kHintsShown, true);
}
void ObjCCalls::setHintsShown(bool on) {
  writeBool(kHintsShown, on);
}

void ObjCCalls::OpenURL(const char* address) {
  jni_openURL(address);
}
void ObjCCalls::openURLWithFacebook() {
  shell::hostBridge().openURLWithFacebook();
}
