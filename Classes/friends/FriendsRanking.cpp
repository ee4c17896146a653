// The friends list's order: a stable bubble sort by score, so friends with equal scores keep the order the
// host sent them in, while the player goes ahead of them.
#include <utility>

#include "friends/FacebookController.h"

void FacebookController::sortFBUsers() {
  const size_t count = users_.size();
  if (count < 2) return;
  const auto goesFirst = [this](const FacebookUser& first, const FacebookUser& second) {
    return first.getScore() > second.getScore() ||
           (first.getScore() == second.getScore() && first.getUserID() == myId_);
  };
  bool anySwap = false;
  for (size_t pass = 1; pass < count; ++pass) {
    bool swapped = false;
    for (size_t j = 0; j + pass < count; ++j) {
      // Two entries of the same id (two stand-ins for the player) would trade places for ever.
      if (goesFirst(*users_[j + 1], *users_[j]) && users_[j]->getUserID() != users_[j + 1]->getUserID()) {
        std::swap(users_[j], users_[j + 1]);
        swapped = true;
      }
    }
    anySwap = anySwap || swapped;
    if (!swapped) break;
  }
  if (anySwap) reloadList();
}
