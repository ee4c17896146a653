#include "shell/HostBridge.h"

#include "engine/Log.h"

namespace shell {
namespace {

// Used before a host is installed (and in tests that need none): every call is a log line.
class AbsentHost : public HostBridge {
 public:
  void openURL(const std::string& address) override { missing("openURL", address.c_str()); }
  void openURLWithFacebook() override { missing("openURLWithFacebook"); }
  void openURLWithTwitter() override { missing("openURLWithTwitter"); }
  void tryPlayAgainNotification() override { missing("tryPlayAgainNotification"); }
  void cancelTryPlayAgainNotification() override { missing("cancelTryPlayAgainNotification"); }
  void showProgressDialog() override { missing("showProgressDialog"); }
  void hideProgressDialog() override { missing("hideProgressDialog"); }
  // Answers without a log line, unlike the other calls here.
  bool isLoggedIn() override { return false; }
  void loginFacebook(bool) override { missing("loginFacebook"); }
  void logoutFacebook() override { missing("logoutFacebook"); }
  void getMyFBID() override { missing("getMyFBID"); }
  void getScores() override { missing("getScores"); }
  void setMyScore(int, int) override { missing("setMyScore"); }
  void checkRequest() override { missing("checkRequest"); }
  void sendInvite() override { missing("sendInvite"); }
  void checkInternetConnection() override { missing("checkInternetConnection"); }
  std::optional<std::string> getLocalizationStr(const std::string& key) override {
    missing("getLocalizationStr", key.c_str());
    // Localization::getString turns this missing text into the key itself.
    return std::nullopt;
  }

 private:
  static void missing(const char* call, const char* argument = "") {
    eng::logLine("Host call %s(%s) with no host installed", call, argument);
  }
};

// The function-local static is built on the first call, so a host can be asked for or installed
// even while other statics are still being initialised.
std::unique_ptr<HostBridge>& installed() {
  static std::unique_ptr<HostBridge> host = std::make_unique<AbsentHost>();
  return host;
}

}  // namespace

void installHostBridge(std::unique_ptr<HostBridge> host) {
  // The slot owns the host; this assignment destroys the one it held before.
  installed() = host ? std::move(host) : std::make_unique<AbsentHost>();
}

HostBridge& hostBridge() {
  return *installed();
}

}  // namespace shell
