/*
 * Keeps the list of known persons and carries each change over to their avatars on the roll and to
 * the friends list. Persons enter through addFBUser; the later updates look them up by id, change
 * their values, reload the list and place the avatar again where needed. My id decides which entry
 * is the player's, and an entry with id 0 stands for the player until the host has told the real
 * one. attach should come before the first person, since an avatar gets its parent only at the
 * moment it is added.
 */
#include "friends/FacebookController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "shell/General.h"
#include "shell/MFacebook.h"

namespace {

eng::RefPtr<FacebookController> m_sharedInstance;

// Avatars arrive above the roll's level marks; placing them settles them at the roll's base order.
constexpr int kNewAvatarZ = 10;
constexpr float kListHeight = 60;
constexpr float kListSideMargins = 120;
constexpr eng::Vec2 kListPosition{80, 19};
// The scroll hint shows once the list is longer than the two persons it has room for.
constexpr size_t kUsersWithoutArrow = 2;
constexpr float kArrowRightInset = 19, kArrowY = 49;

}  // namespace

FacebookController* FacebookController::create() {
  if (!m_sharedInstance) {
    auto* controller = new FacebookController();
    m_sharedInstance = controller;
    // The static pointer holds a reference of its own by now, so the one from `new` is given up;
    // otherwise destroy could not free the controller.
    controller->release();
  }
  return m_sharedInstance.get();
}

FacebookController* FacebookController::sharedInstance() {
  return m_sharedInstance.get();
}

void FacebookController::destroy() {
  m_sharedInstance = nullptr;
}

void FacebookController::attach(eng::Node* roll, eng::Node* scene, LevelPoint levelPoint) {
  roll_ = roll;
  scene_ = scene;
  levelPoint_ = std::move(levelPoint);
}

FacebookUser* FacebookController::getUserObjectForID(uint64_t id) const {
  for (const auto& user : users_) {
    // With my id 7 and an entry still at 0, a search for 7 finds that entry. The first match in
    // list order wins.
    if (user->getUserID() == id || (user->getUserID() == 0 && id == myId_)) return user.get();
  }
  return nullptr;
}

FacebookUser* FacebookController::addFBUser(uint64_t id, eng::Texture* photo, const char* name, int score,
                                            int level, eng::Texture* bigPhoto) {
  FacebookUser* user = getUserObjectForID(id);
  if (user) {
    // A null photo or name leaves the old one in place, but a null big photo replaces the one
    // before it.
    user->setPhotoWithTexture(photo);
    user->setBigPhotoTexture(bigPhoto);
    user->setName(name);
    if (user->getUserID() == 0 || user->getUserID() == myId_) {
      // The player's own values come from the game; the host learns them instead.
      user->setUserID(id);
      MFacebook::setMyScore(user->getScore(), user->getLevel());
    } else {
      user->setScore(score);
      user->setLevel(level);
    }
  } else {
    user = FacebookUser::create(id, photo, name, score, level);
    user->setBigPhotoTexture(bigPhoto);
    if (roll_) roll_->addChild(user, kNewAvatarZ);
    // The person must be in the list before showFirstUser, which compares the list's size: the
    // third one brings the arrow.
    users_.emplace_back(user);
    showFirstUser();
  }
  // Nothing is ranked here, so a newcomer stays at the end of the list until sortFBUsers runs.
  reloadList();
  setPosBasedOnLevelForUser(user, false, 0);
  return user;
}

// Runs for each newcomer but makes the list view and the arrow only while they are missing, which
// is also the case after logOut.
void FacebookController::showFirstUser() {
  if (!scene_) return;
  const float windowWidth = General::windowSize.width;
  if (!tableView_) {
    tableView_ = eng::TableView::create(this, {windowWidth - kListSideMargins, kListHeight});
    tableView_->setDirection(eng::TableViewDirection::Horizontal);
    tableView_->setPosition(kListPosition);
    tableView_->setDelegate(this);
    scene_->addChild(tableView_);
  }
  if (users_.size() > kUsersWithoutArrow && !arrow_) {
    arrow_ = eng::Sprite::createWithSpriteFrameName("facebook_arrow.png");
    arrow_->setPosition(windowWidth - kArrowRightInset, kArrowY);
    scene_->addChild(arrow_);
  }
}

void FacebookController::reloadList() {
  if (tableView_) tableView_->reloadData();
}

// The id is read after the request, so the result is still 0 unless the answer arrived during the
// call.
uint64_t FacebookController::getMyFacebookID() {
  if (myId_ == 0) MFacebook::getMYFBID();
  return myId_;
}

// Without an entry at id 0 only the id is stored. With entries 0 and 5, the id 9 turns entry 0
// into 9, while the id 5 removes entry 0, so that the player is not listed twice.
void FacebookController::setMyFacebookID(uint64_t id) {
  myId_ = id;
  auto placeholder =
      std::find_if(users_.begin(), users_.end(), [](const auto& u) { return u->getUserID() == 0; });
  if (placeholder == users_.end()) return;
  const bool known =
      std::any_of(users_.begin(), users_.end(), [id](const auto& u) { return u->getUserID() == id; });
  if (!known) {
    (*placeholder)->setUserID(id);
    return;
  }
  // The host had already sent the player as a friend: that entry stays, the stand-in goes.
  removeUser(placeholder->get());
  reloadList();
}

void FacebookController::removeUser(FacebookUser* user) {
  // Detaching and erasing each drop a reference; this one keeps the object alive until both are
  // done.
  eng::RefPtr<FacebookUser> keep(user);
  user->removeFromParent(true);
  std::erase_if(users_, [user](const auto& u) { return u.get() == user; });
}

void FacebookController::setMyScoreAndLevel(int score, int level, bool animated, float delay) {
  FacebookUser* me = getUserObjectForID(myId_);
  if (!me) return;
  me->setScore(score);
  // sortFBUsers reloads the list only when the order changes, so the new score needs a reload of
  // its own.
  reloadList();
  if (level != me->getLevel()) {
    me->setLevel(level);
    setPosBasedOnLevelForUser(me, animated, delay);
  }
  sortFBUsers();
}

void FacebookController::setScoreAndLevelForUser(uint64_t id, int score, int level, bool animated,
                                                 float delay) {
  FacebookUser* user = getUserObjectForID(id);
  if (!user || id == myId_) return;
  user->setScore(score);
  user->setLevel(level);
  // The friend keeps the old place in the list even if the new score would rank higher; only
  // sortFBUsers moves entries.
  reloadList();
  setPosBasedOnLevelForUser(user, animated, delay);
}

void FacebookController::logOut() {
  for (const auto& user : users_) {
    user->logOut();
    user->removeFromParent(true);
  }
  users_.clear();
  // Another account may log in next: its id must not match this one's entries.
  myId_ = 0;
  // Both pointers are cleared so that showFirstUser builds new views. The roll and the scene stay
  // attached, so the next account's persons can be added without another attach.
  if (arrow_) arrow_->removeFromParent(true);
  if (tableView_) tableView_->removeFromParent(true);
  arrow_ = nullptr;
  tableView_ = nullptr;
}

void FacebookController::inviteFriendPressed(eng::Ref*) {
  MFacebook::sendInvite();
}
