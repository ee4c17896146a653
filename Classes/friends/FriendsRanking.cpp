// The friends list's order: highest score first, the player ahead of friends with the same score, and
// friends with equal scores in the order the host sent them.
#include <algorithm>

#include "friends/FacebookController.h"

void FacebookController::sortFBUsers() {
  const auto goesFirst = [this](const eng::RefPtr<FacebookUser>& first,
                                const eng::RefPtr<FacebookUser>& second) {
    return first->getScore() > second->getScore() ||
           (first->getScore() == second->getScore() && first->getUserID() == myId_ &&
            second->getUserID() != myId_);
  };
  if (std::is_sorted(users_.begin(), users_.end(), goesFirst)) return;
  std::stable_sort(users_.begin(), users_.end(), goesFirst);
  reloadList();
}
