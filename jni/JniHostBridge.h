#pragma once
// The game's host calls as static methods of the host activity. Each call takes the calling thread's
// environment, clears and logs any exception the host throws, and then gives the neutral answer.
#include "shell/HostBridge.h"

namespace jnihost {

class JniHostBridge : public shell::HostBridge {
 public:
  void openURL(const std::string& address) override;
  void openURLWithFacebook() override;
  void openURLWithTwitter() override;
  void tryPlayAgainNotification() override;
  void cancelTryPlayAgainNotification() override;
  void showProgressDialog() override;
  void hideProgressDialog() override;
  bool isLoggedIn() override;
  void loginFacebook(bool userAsked) override;
  void logoutFacebook() override;
  void getMyFBID() override;
  void getScores() override;
  void setMyScore(int totalScore, int unlockedLevels) override;
  void checkRequest() override;
  void sendInvite() override;
  void checkInternetConnection() override;
  std::optional<std::string> getLocalizationStr(const std::string& key) override;
};

// Not one of the game's host calls: the back key's last step, on the map with nothing left to close. The
// host finishes its activity (and then closes the game with nativeCloseApp).
void askHostToQuit();

}  // namespace jnihost
