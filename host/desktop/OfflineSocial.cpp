/*
 * Answers social requests from the loaded friends file by calling the shell's native callbacks
 * directly. Logging in needs people_, and the player's id and the scores are sent only while
 * logged in.
 */
#include "OfflineSocial.h"

#include "engine/Log.h"
#include "shell/HostCallbacks.h"

namespace host {
namespace {

void send(const SocialPerson& person) {
  shell::nativeReceiveFriendPhoto(person.id, person.photo ? &*person.photo : nullptr, person.name,
                                  person.score, person.level, person.bigPhoto ? &*person.bigPhoto : nullptr);
}

}  // namespace

void OfflineSocial::logIn(bool userAsked) {
  if (!people_) {
    if (!userAsked) return;
    eng::logLine("Social network offline: run with --friends FILE to log in");
    shell::nativeLoginUnavailable();
    return;
  }
  loggedIn_ = true;
  shell::nativeLoginSuccessful();
}

void OfflineSocial::logOut() {
  loggedIn_ = false;
}

void OfflineSocial::sendMyId() const {
  // loggedIn_ becomes true only where people_ holds a value, so it covers this dereference.
  if (loggedIn_) shell::nativeReceiveMyFBID(people_->player.id);
}

void OfflineSocial::sendScores() const {
  if (!loggedIn_) return;
  send(people_->player);
  for (const SocialPerson& person : people_->friends) send(person);
  // Comes last, once the player and all friends have been handed over.
  shell::nativeSortFBUsers();
}

void OfflineSocial::setMyScore(int totalScore, int unlockedLevels) {
  // Needs the people but no login; the new values change only the copy in memory.
  if (!people_) return;
  people_->player.score = totalScore;
  people_->player.level = unlockedLevels;
}

}  // namespace host
