#pragma once
// The social network as the desktop plays it: the people of a friends file, answered at once through the
// game's callbacks. Without a file nobody can log in.
#include <optional>

#include "FriendsFile.h"

namespace host {

class OfflineSocial {
 public:
  explicit OfflineSocial(std::optional<FriendsFile> people = std::nullopt) : people_(std::move(people)) {}

  bool isLoggedIn() const { return loggedIn_; }
  void logIn(bool userAsked);
  void logOut();
  void sendMyId() const;
  // Everybody with photos, the player included under the player's id, then "rank the list".
  void sendScores() const;
  // The game's own values for the player, sent back with the next scores.
  void setMyScore(int totalScore, int unlockedLevels);

 private:
  std::optional<FriendsFile> people_;
  bool loggedIn_ = false;
};

}  // namespace host
