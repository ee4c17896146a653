#pragma once
// The game's only door to the host application: one operation per host method. A host (the desktop one,
// or the Android one over JNI) installs its implementation at start-up; every call runs on the game loop.
#include <memory>
#include <optional>
#include <string>

namespace shell {

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  // Pages.
  virtual void openURL(const std::string& address) = 0;
  virtual void openURLWithFacebook() = 0;
  virtual void openURLWithTwitter() = 0;
  // Whether the maker's pages (its site, the store pages of its other games) open on this host; the about
  // window offers them only then.
  virtual bool opensMakerPages() { return true; }
  // The play-again reminder.
  virtual void tryPlayAgainNotification() = 0;
  virtual void cancelTryPlayAgainNotification() = 0;
  // The modal progress dialog shown while a level opens.
  virtual void showProgressDialog() = 0;
  virtual void hideProgressDialog() = 0;
  // The social network. Answers come back through the native callbacks (HostCallbacks.h).
  virtual bool isLoggedIn() = 0;
  // userAsked: the player pressed connect (a dialog may show); false is the quiet attempt at start-up.
  virtual void loginFacebook(bool userAsked) = 0;
  virtual void logoutFacebook() = 0;
  virtual void getMyFBID() = 0;
  virtual void getScores() = 0;
  virtual void setMyScore(int totalScore, int unlockedLevels) = 0;
  virtual void checkRequest() = 0;
  virtual void sendInvite() = 0;
  // Answered later through nativeInternetStateChanged.
  virtual void checkInternetConnection() = 0;
  // The text for an upper-case key in the player's language; nothing when the host has none.
  virtual std::optional<std::string> getLocalizationStr(const std::string& key) = 0;
};

// Replaces the host; null puts back the stand-in that answers nothing and logs each call.
void installHostBridge(std::unique_ptr<HostBridge> host);
HostBridge& hostBridge();

}  // namespace shell
