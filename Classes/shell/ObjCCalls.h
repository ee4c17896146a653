#pragma once
// Every read and write of the player's saved progress, one getter and setter per key or key family,
// plus the two page calls. Writes are durable before a setter returns; no saved value is ever lowered.
#include <functional>

class ObjCCalls {
 public:
  static constexpr int kLevelCount = 69;

  // 1..69 unlocked levels. A lower count than the saved one is refused (progress is never lost).
  static int getLevelsCount();
  static void setLevelsCount(long count);
  // 0..count-1.
  static int getLastLevel();
  static void setLastLevel(int index);
  // -1 never completed, else 0..3. Only more stars than saved are written.
  static int getLevelStars(int index);
  static void setStarsForLevel(int stars, int index);
  // Best score; only a higher score than saved is written.
  static int getLevelScore(int index);
  static void setScoreForLevel(int score, int index);
  static int getCoinsCount();
  static void setCoinsCount(int coins);
  // Adds `delta` (negative to spend) to the saved balance in one step of the store, never below 0, so a
  // second game's coins in the meantime are kept; returns the balance now saved.
  static int addToCoinsCount(int delta);
  // The setters called in `writes` are saved together or not at all (a won level's stars, score, unlock
  // and coins).
  static void saveTogether(const std::function<void()>& writes);
  static bool isMusicPlaying();
  static void setMusicEnabled(bool on);
  static bool isEffectsPlaying();
  static void setEffectsEnabled(bool on);
  static bool isNotificated();
  static void setNotificated(bool on);
  // The connect offer has been shown, or a login has succeeded.
  static bool isFbConnectWindowShown();
  static void setFbConnectWindowShown(bool shown);
  // The hint for a stuck player; on until switched off.
  static bool isHintsShown();
  static void setHintsShown(bool on);

  // Pages through the host.
  static void OpenURL(const char* address);
  static void openURLWithFacebook();
};
