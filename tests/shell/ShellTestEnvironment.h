#pragma once
// A fresh store, a recording audio backend, a scripted host and a captured log for each shell test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "shell/AppEntry.h"
#include "shell/HostBridge.h"

// Remembers every host call by name and answers texts from a small table.
class ScriptedHost : public shell::HostBridge {
 public:
  std::vector<std::string> calls;
  std::map<std::string, std::string> texts;
  bool loggedIn = false;
  bool connected = true;
  bool makerPages = true;

  int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
  void openURL(const std::string& a) override { calls.push_back("openURL " + a); }
  void openURLWithFacebook() override { calls.emplace_back("openURLWithFacebook"); }
  void openURLWithTwitter() override { calls.emplace_back("openURLWithTwitter"); }
  bool opensMakerPages() override { return makerPages; }
  void tryPlayAgainNotification() override { calls.emplace_back("tryPlayAgainNotification"); }
  void cancelTryPlayAgainNotification() override { calls.emplace_back("cancelTryPlayAgainNotification"); }
  void showProgressDialog() override { calls.emplace_back("showProgressDialog"); }
  void hideProgressDialog() override { calls.emplace_back("hideProgressDialog"); }
  bool isLoggedIn() override { return loggedIn; }
  void loginFacebook(bool asked) override {
    calls.emplace_back(asked ? "loginFacebook true" : "loginFacebook false");
  }
  void logoutFacebook() override { calls.emplace_back("logoutFacebook"); }
  void getMyFBID() override { calls.emplace_back("getMyFBID"); }
  void getScores() override { calls.emplace_back("getScores"); }
  void setMyScore(int s, int l) override {
    calls.push_back("setMyScore " + std::to_string(s) + " " + std::to_string(l));
  }
  void checkRequest() override { calls.emplace_back("checkRequest"); }
  void sendInvite() override { calls.emplace_back("sendInvite"); }
  void checkInternetConnection() override { calls.emplace_back("checkInternetConnection"); }
  std::optional<std::string> getLocalizationStr(const std::string& key) override {
    calls.push_back("getLocalizationStr " + key);
    auto it = texts.find(key);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No scene, map or friends list an earlier test of this process left behind.
    shell::resetAfterClose();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    storePath_ = std::filesystem::path(QV_BINARY_DIR) / "test-stores" /
                 (std::string(info->test_suite_name()) + "." + info->name() + ".db");
    std::filesystem::create_directories(storePath_.parent_path());
    std::filesystem::remove(storePath_);
    ASSERT_TRUE(eng::Store::instance().open(storePath_.string()));
    auto recording = std::make_unique<eng::RecordingAudioBackend>();
    audio = recording.get();
    eng::Audio::instance().setBackend(std::move(recording));
    // A switch an earlier test turned off must not stay off.
    eng::Audio::instance().setEffectsVolume(1);
    eng::Audio::instance().setBackgroundMusicVolume(1);
    auto scripted = std::make_unique<ScriptedHost>();
    host = scripted.get();
    shell::installHostBridge(std::move(scripted));
    eng::Files::instance().setSearchPaths({QV_ASSET_DIR});
  }
  void TearDown() override {
    shell::installHostBridge(nullptr);
    eng::Audio::instance().setBackend(nullptr);
    eng::Store::instance().close();
    std::filesystem::remove(storePath_);
  }
  // Reopens the store file, as a new run of the game would.
  void reopenStore() {
    eng::Store::instance().close();
    ASSERT_TRUE(eng::Store::instance().open(storePath_.string()));
  }
  // Advances the frame loop by `seconds` in 60 Hz steps.
  static void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) eng::Director::instance().mainLoop(1.0f / 60);
  }

  // GoogleTest builds a new fixture object for each test, so the capture starts empty and already
  // exists when SetUp runs.
  eng::LogCapture log;
  eng::RecordingAudioBackend* audio = nullptr;
  ScriptedHost* host = nullptr;
  std::filesystem::path storePath_;
};
