#include "DesktopHostBridge.h"

#include "engine/Log.h"
#include "shell/HostCallbacks.h"

namespace host {

DesktopHostBridge::DesktopHostBridge(std::vector<StringTable> tables, std::function<bool()> connectivity,
                                     std::function<bool(const std::string&)> pageOpener)
    : tables_(std::move(tables)),
      connectivity_(std::move(connectivity)),
      pageOpener_(std::move(pageOpener)) {}

void DesktopHostBridge::openURL(const std::string& address) {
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

void DesktopHostBridge::offline(const char* call) {
  eng::logLine("Social network offline: %s ignored, not logged in", call);
}

void DesktopHostBridge::loginFacebook(bool userAsked) {
  offline(userAsked ? "login" : "quiet login");
}
void DesktopHostBridge::logoutFacebook() {
  offline("logout");
}
void DesktopHostBridge::getMyFBID() {
  offline("getMyFBID");
}
void DesktopHostBridge::getScores() {
  offline("getScores");
}
void DesktopHostBridge::setMyScore(int, int) {
  offline("setMyScore");
}
void DesktopHostBridge::checkRequest() {
  offline("checkRequest");
}
void DesktopHostBridge::sendInvite() {
  offline("sendInvite");
}

// Answered at once; the game's callback runs on the loop thread that asked.
void DesktopHostBridge::checkInternetConnection() {
  shell::nativeInternetStateChanged(connectivity_());
}

std::optional<std::string> DesktopHostBridge::getLocalizationStr(const std::string& key) {
  for (const StringTable& table : tables_) {
    if (auto text = table.text(key)) return text;
  }
  return std::nullopt;
}

}  // namespace host
