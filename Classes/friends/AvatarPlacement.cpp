// Avatars stand in a row to the right of their level's mark on the roll: the player's own first, then the
// friends at that level in list order, 20 units apart, the player's drawn on top. A row that would reach past
// the window's right edge goes on in a further row below, so every avatar stays on the screen.
#include <algorithm>

#include "engine/Actions.h"
#include "friends/FacebookController.h"
#include "shell/General.h"
#include "shell/ObjCCalls.h"
#include "shell/WindowFlight.h"

namespace {

constexpr float kRowOffsetX = 110, kSlotSpacing = 20, kRowOffsetY = 20;
constexpr float kRollWidth = 640;
// Half the ring: an avatar's centre stays this far inside the window.
constexpr float kAvatarRadius = 29;

// How many avatars a row starting at x holds before the next one would stand past the right edge.
int slotsPerRow(float rowStartX) {
  const float room = General::windowSize.width - kAvatarRadius - rowStartX;
  return std::max(1, int(room / kSlotSpacing) + 1);
}
constexpr float kMoveSeconds = 1.0f;
constexpr int kPlacedZ = 0;

}  // namespace

void FacebookController::setPosBasedOnLevelForUser(FacebookUser* user, bool animated, float delay) {
  if (!user || !levelPoint_) return;
  const int level = user->getLevel();
  if (level < 1 || level > ObjCCalls::kLevelCount) return;
  const std::optional<eng::Vec2> point = levelPoint_(level - 1);
  if (!point) return;

  std::vector<FacebookUser*> group{user};
  FacebookUser* me = user->getUserID() == myId_ ? user : nullptr;
  for (const auto& other : users_) {
    if (other.get() == user || other->getLevel() != level) continue;
    group.push_back(other.get());
    if (other->getUserID() == myId_ && !me) me = other.get();
  }
  int nextSlot = me ? 1 : 0;
  const float centring = (General::windowSize.width - kRollWidth) / 2;
  const eng::Vec2 rowStart{point->x + kRowOffsetX + centring, point->y + kRowOffsetY};
  const int perRow = slotsPerRow(rowStart.x);
  for (FacebookUser* avatar : group) {
    const int slot = avatar == me ? 0 : nextSlot++;
    const eng::Vec2 target =
        rowStart + eng::Vec2{kSlotSpacing * float(slot % perRow), -kSlotSpacing * float(slot / perRow)};
    if (animated) {
      avatar->stopAllActions();
      avatar->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create([] {
                                                 shell::playPitchedEffect("red_sparks.mp3");
                                               }),
                                               eng::MoveTo::create(kMoveSeconds, target)}));
    } else {
      avatar->setPosition(target);
    }
    if (avatar != me && avatar->getParent()) avatar->getParent()->reorderChild(avatar, kPlacedZ);
  }
  // Reordered last, the player's own avatar is drawn over the friends that overlap it.
  if (me && me->getParent()) me->getParent()->reorderChild(me, kPlacedZ);
}
