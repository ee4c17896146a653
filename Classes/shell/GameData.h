#pragma once
// The saved values the game consults all the time, kept in memory and written straight back.
class GameData {
 public:
  // Loads the coins, the two audio switches and the hint switch; mutes a switched-off channel (never raises a
  // volume).
  static void init();
  // The values before init (a new run in the same process).
  static void reset();
  static int getCoins();
  // Negative to spend; callers check the balance first. The balance is then the store's (never below 0).
  static void addCoins(int delta);
  static bool isBackgroundMusicPlaying();
  static bool isEffectsPlaying();
  static void enableBackgroundMusic(bool on);
  static void enableEffects(bool on);
  static bool isHintsShown();
  static void showHints(bool on);

  static int coinsCount;
  static bool bgMusicPlaying;
  static bool effectsPlaying;
  static bool hintsShown;
};
