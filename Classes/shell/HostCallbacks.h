#pragma once
// What the host calls back with. Each forwards at once to the MFacebook slot of its event (an empty slot
// ignores it); hosts must call these on the game loop thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shell {

void nativeLoginSuccessful();
// A log-in the player asked for cannot happen: the host has no social network (the desktop without a
// friends file).
void nativeLoginUnavailable();
void nativeSortFBUsers();
void nativeReceiveMyFBID(const std::string& idText);
void nativeReceiveUserScore(const std::string& idText, int score, int level);
// Photos are PNG bytes; null for a person without that photo.
void nativeReceiveFriendPhoto(const std::string& idText, const std::vector<uint8_t>* photo,
                              const std::string& name, int score, int level,
                              const std::vector<uint8_t>* bigPhoto);
void nativeInternetStateChanged(bool connected);
// The connectivity receiver noticed a change: the map checks again, if it exists.
void nativeCheckInternetConnection();
// The host wants the game to quit; whether the map is showing (for the back key).
void nativeCloseApp();
bool nativeInMainMenu();

// A social id as decimal text, not 0; nothing (with a log line) for anything else.
std::optional<uint64_t> parseSocialId(const std::string& idText);

}  // namespace shell
