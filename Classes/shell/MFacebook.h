#pragma once
// The social-network calls to the host, and the registry the host's social callbacks are forwarded to.
#include <cstdint>
#include <string>

namespace eng {
class Texture;
}

class MFacebook {
 public:
  using LoginSuccessfulDelegate = void (*)();
  using SortFriendsDelegate = void (*)();
  // id, small photo (may be null), name, score, level, big photo (may be null). The textures go to the
  // delegate.
  using ReceiveFriendPhotoDelegate = void (*)(uint64_t id, eng::Texture* photo, const std::string& name,
                                              int score, int level, eng::Texture* bigPhoto);
  using ReceiveUserScoreDelegate = void (*)(uint64_t id, int score, int level);
  using ReceiveMyIdDelegate = void (*)(uint64_t id);
  using InternetStateDelegate = void (*)(bool connected);
  // The player asked to log in and the host has no social network to log in to.
  using LoginUnavailableDelegate = void (*)();

  struct Delegates {
    LoginSuccessfulDelegate loginSuccessful = nullptr;
    SortFriendsDelegate sortFriends = nullptr;
    ReceiveFriendPhotoDelegate receiveFriendPhoto = nullptr;
    ReceiveUserScoreDelegate receiveUserScore = nullptr;
    ReceiveMyIdDelegate receiveMyId = nullptr;
    InternetStateDelegate internetState = nullptr;
    LoginUnavailableDelegate loginUnavailable = nullptr;
  };

  static MFacebook* sharedInstance();

  // Registering again replaces the slot's previous delegate; null empties it.
  void setLoginSuccessfulDelegate(LoginSuccessfulDelegate d) { delegates_.loginSuccessful = d; }
  void setSortFriendsDelegate(SortFriendsDelegate d) { delegates_.sortFriends = d; }
  void setReceiveFriendPhotoDelegate(ReceiveFriendPhotoDelegate d) { delegates_.receiveFriendPhoto = d; }
  void setReceiveUserScoreDelegate(ReceiveUserScoreDelegate d) { delegates_.receiveUserScore = d; }
  void setReceiveMyIdDelegate(ReceiveMyIdDelegate d) { delegates_.receiveMyId = d; }
  void setInternetStateDelegate(InternetStateDelegate d) { delegates_.internetState = d; }
  void setLoginUnavailableDelegate(LoginUnavailableDelegate d) { delegates_.loginUnavailable = d; }
  const Delegates& delegates() const { return delegates_; }
  // Empties every slot (a fresh run in tests).
  void clearDelegates() { delegates_ = {}; }

  // Outbound; answered synchronously only by isLogedIn.
  static bool isLogedIn();
  // Non-zero: the player asked (the host may show its dialog); zero: the quiet start-up attempt.
  static void logIn(int userAsked);
  // The host logs out too, so "isLoggedIn" stops answering true.
  static void logOut();
  static void getMYFBID();
  static void getScores();
  static void setMyScore(int totalScore, int unlockedLevels);
  static void checkRequest();
  static void sendInvite();
  static void checkInternetConnection();

 private:
  MFacebook() = default;
  Delegates delegates_;
};
