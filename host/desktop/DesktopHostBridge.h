#pragma once
// The desktop's answers to the game's host calls. The social network is an offline provider (a local
// friends file, or nobody); reminders and the progress dialog are log lines, since a desktop game has
// neither.
#include <functional>
#include <string>
#include <vector>

#include "OfflineSocial.h"
#include "StringTable.h"
#include "shell/HostBridge.h"

namespace host {

class DesktopHostBridge : public shell::HostBridge {
 public:
  // `tables`: most specific language first, English last.
  DesktopHostBridge(std::vector<StringTable> tables, std::function<bool()> connectivity,
                    std::function<bool(const std::string&)> pageOpener,
                    OfflineSocial social = OfflineSocial());

  void openURL(const std::string& address) override;
  void openURLWithFacebook() override;
  void openURLWithTwitter() override;
  // The store pages are addresses of the phone's store, and the maker has no site of its own yet.
  bool opensMakerPages() override { return false; }
  void tryPlayAgainNotification() override;
  void cancelTryPlayAgainNotification() override;
  void showProgressDialog() override;
  void hideProgressDialog() override;
  bool isLoggedIn() override { return social_.isLoggedIn(); }
  void loginFacebook(bool userAsked) override;
  void logoutFacebook() override;
  void getMyFBID() override;
  void getScores() override;
  void setMyScore(int totalScore, int unlockedLevels) override;
  void checkRequest() override;
  void sendInvite() override;
  void checkInternetConnection() override;
  std::optional<std::string> getLocalizationStr(const std::string& key) override;

  bool reminderScheduled() const { return reminderScheduled_; }
  bool progressDialogShown() const { return progressShown_; }

  static constexpr const char* kSocialPage = "https://quorvex.example/social";
  static constexpr const char* kMicroblogPage = "https://quorvex.example/news";

 private:
  std::vector<StringTable> tables_;
  std::function<bool()> connectivity_;
  std::function<bool(const std::string&)> pageOpener_;
  OfflineSocial social_;
  bool reminderScheduled_ = false;
  bool progressShown_ = false;
};

}  // namespace host
