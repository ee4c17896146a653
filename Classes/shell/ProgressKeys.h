/*
 * Names the store's entries and the numbers used when one is missing or unreadable. Saved games
 * are found by these exact strings, so renaming one leaves its old value unread.
 */
#pragma once
// The saved-progress keys and their defaults.
#include <string>

namespace shell::keys {

inline constexpr const char* kLevelsCount = "levelsCount";
inline constexpr const char* kLastLevel = "lastLevel";
// perLevel appends the level index to the two prefixes.
inline constexpr const char* kStarsPrefix = "starsCount";
inline constexpr const char* kScorePrefix = "scoreValue";
inline constexpr const char* kCoinsCount = "coinsCount";
inline constexpr const char* kMusicPlaying = "musicPlaying";
inline constexpr const char* kEffectsPlaying = "effectsPlaying";
inline constexpr const char* kNotificated = "notificated";
inline constexpr const char* kFbConnected = "fbConnected";
inline constexpr const char* kHintsShown = "hintsShown";

inline constexpr int kDefaultLevelsCount = 1;
inline constexpr int kDefaultLastLevel = 0;
// Not 0, because a completed level can have 0 stars.
inline constexpr int kDefaultStars = -1;
inline constexpr int kDefaultScore = 0;
inline constexpr int kDefaultCoins = 50;

// "%s%d": the prefix and the level index without leading zeros.
std::string perLevel(const char* prefix, int index);

}  // namespace shell::keys
