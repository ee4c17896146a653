/*
 * Each host call is answered before it returns: pages go to the opener, social calls to the
 * offline network, and text lookups to the tables. Reminders and the progress dialog only set a
 * flag and write a log line, so their state can still be queried.
 */
#include "DesktopHostBridge.h"

#include "engine/Log.h"
#include "shell/HostCallbacks.h"

namespace host {

// Both functions must hold a callable, because an empty std::function throws when it is called.
DesktopHostBridge::DesktopHostBridge(std::vector<StringTable> tables, std::function<bool()> connectivity,
                                     std::function<bool(const std::string&)> pageOpener, OfflineSocial social)
    : tables_(std::move(tables)),
      connectivity_(std::move(connectivity)),
      pageOpener_(std::move(pageOpener)),
      social_(std::move(social)) {}

void DesktopHostBridge::openURL(const std::string& address) {
  // The opener's result is dropped, so the caller does not learn whether the page opened.
  pageOpener_(address);
}
void DesktopHostBridge::openURLWithFacebook() {
  pageOpener_(kSocialPage);
}
void DesktopHostBridge::openURLWithTwitter() {
  pageOpener_(kMicroblogPage);
}

void DesktopHostBridge::tryPlayAgainNotification() {
  reminderScheduled_ = true;
  eng::logLine("Play-again reminder scheduled (the desktop shows none)");
}

void DesktopHostBridge::cancelTryPlayAgainNotification() {
  // Logs only when a reminder was pending; cancelling without one is silent and harmless.
  if (reminderScheduled_) eng::logLine("Play-again reminder cancelled");
  reminderScheduled_ = false;
}

void DesktopHostBridge::showProgressDialog() {
  progressShown_ = true;
  eng::logLine("Progress dialog shown");
}

void DesktopHostBridge::hideProgressDialog() {
  if (progressShown_) eng::logLine("Progress dialog hidden");
  progressShown_ = false;
}

// The offline network answers at once, on the loop thread that asked.
void DesktopHostBridge::loginFacebook(bool userAsked) {
  social_.logIn(userAsked);
}
void DesktopHostBridge::logoutFacebook() {
  social_.logOut();
}
void DesktopHostBridge::getMyFBID() {
  social_.sendMyId();
}
void DesktopHostBridge::getScores() {
  social_.sendScores();
}
void DesktopHostBridge::setMyScore(int totalScore, int unlockedLevels) {
  social_.setMyScore(totalScore, unlockedLevels);
}
void DesktopHostBridge::checkRequest() {
  eng::logLine("Social network offline: no requests to check");
}
void DesktopHostBridge::sendInvite() {
  eng::logLine("Social network offline: invitations need the real network, none sent");
}

// Answered at once; the game's callback runs on the loop thread that asked.
void DesktopHostBridge::checkInternetConnection() {
  // The game's callback runs inside this call, before it returns to the caller.
  shell::nativeInternetStateChanged(connectivity_());
}

std::optional<std::string> DesktopHostBridge::getLocalizationStr(const std::string& key) {
  // The first table that has the key wins: with German before English, a key missing from the
  // German table is answered in English.
  for (const StringTable& table : tables_) {
    if (auto text = table.text(key)) return text;
  }
  return std::nullopt;
}

}  // namespace host
