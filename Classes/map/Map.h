#pragma once
// The map scene's layer: the hub between levels. It keeps the progression in memory (unlocked count,
// current level, total score), opens levels, carries the roll, the coin counter, the internet indicator
// and the fold-out menu with its windows, and owns the shared window fly-in and fly-out.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "friends/ConnectivityIndicator.h"
#include "widgets/TouchableSprite.h"

namespace eng {
class BitmapLabel;
class Scene;
class Sprite;
class Texture;
}  // namespace eng

class LabelTTF;

class Map : public eng::Layer {
 public:
  // The shared map scene, built on the first request.
  static eng::Scene* scene();
  // The layer; null before the scene has been requested.
  static Map* sharedInstance();
  // Forgets the scene, its layer and the roll (a new run in the same process builds them again).
  static void releaseSharedScene();

  static int getUnlockedLevelsCount();
  // Stores the count in memory and in the saved progress; tells the social network when logged in.
  static void setUnlockedLevelsCount(int count);
  // Current level index + 1 (the number in level file names).
  static int getCurrentLevelNumber();
  // Takes the 0-based index despite the name; also saved as the last level.
  static void setCurrentLevelNumber(int index);
  static int getTotalScore();
  static void setTotalScore(int score);

  // Opens the level with that index when it is unlocked and no level is loading.
  void openLevel(int level, float x, float y, bool withSound);
  // The level scene hands the player back to the map (after asking for the map scene).
  void menuPressed();
  // True only while the map scene is running and no level is loading.
  static bool mapIsVisible();
  void printCoins();

  // --- the social connection (the map's side of it) ---
  // Shows the checking indicator and asks the host whether the internet is reachable; nothing before
  // the map is built.
  static void checkInternetConnection();
  // A connect button: the player asks to log in.
  void loginFacebookPressed(eng::Ref* sender);
  // The settings window's log-out button.
  void logoutFacebookPressed(eng::Ref* sender);
  // The one-time offer to connect: opens it, or closes it when it is showing.
  void showFbConnectWindow(eng::Ref* sender);
  // The offer is due: the first level won, the second open, no offer shown and no login yet.
  static bool connectionOfferDue();
  // The menu's small social-network button opens the game's page.
  void facebookPressed(eng::Ref* sender);
  // The host's social events, registered with MFacebook when the map is built.
  static void sortFBUsers();
  static void loginSuccesfull();
  static void receiveFriendPhoto(uint64_t id, eng::Texture* photo, const std::string& name, int score,
                                 int level, eng::Texture* bigPhoto);
  static void receiveMyFBID(uint64_t id);
  static void receiveUserScore(uint64_t id, int score, int level);
  static void intertetConnected(bool connected);
  static void loginUnavailable();
  // Says on the map for a few seconds, in the player's language, what the text of `key` tells.
  void showNote(const char* key);
  LabelTTF* note() const { return note_; }

  // Window fly-in and fly-out (null does nothing), usable before the map is built.
  static void openWindow(eng::Node* window);
  static void closeWindow(eng::Node* window);
  // Plays an effect with the map's pitch rules; null resets the rising-pitch counter.
  static void playEffectAfterDelay(const char* name);

  // Music volume on the map (the map starts no track of its own): each step repeats after 0.01 s on
  // `carrier`. Entering the map sets the volume to 0 and fades it in while music is switched on.
  static void startMapMusic(eng::Node* carrier);
  static void fadeInMusic(eng::Node* carrier);
  // Lowers the volume to 0, then stops the music (its data stays loaded).
  static void fadeOutMusic(eng::Node* carrier);

  // --- the fold-out menu and its windows ---
  // Fans the menu out when folded, folds it otherwise.
  void pausePressed(eng::Ref* sender);
  void brindlewickPressed(eng::Ref* sender);
  void goToBrindlewick(eng::Ref* sender);
  // sender: an engine integer holding the game's index.
  void appPressed(eng::Ref* sender);
  void gamecenterPressed(eng::Ref* sender);
  void settingsWindowPressed(eng::Ref* sender);
  void notificationChanged(eng::Ref* sender);
  void hintsChanged(eng::Ref* sender);
  void soundPressed(eng::Ref* sender);
  void musicPressed(eng::Ref* sender);
  // The close buttons of the about and settings windows.
  void closeInfoWindow(eng::Ref* window);
  void closeButtonPressedWithoutMusic(eng::Node* window);
  void closeOtherWindows(eng::Node* except);
  // Closes every open map window and folds a fully open menu.
  void closeIfVisible();
  // Escape or the back key: closes what is open; false when nothing was, so the caller may quit.
  bool closeForBack();

  // --- readings ---
  TouchableSprite* toggleButton() const { return toggle_; }
  eng::Sprite* menuBackground() const { return menuBackground_; }
  enum MenuButton { kInfo, kFacebook, kTwitter, kSettings, kMenuButtonCount };
  TouchableSprite* menuButton(MenuButton b) const { return menuButtons_[b]; }
  TouchableSprite* aboutWindow() const { return aboutWindow_.get(); }
  TouchableSprite* settingsWindow() const { return settingsWindow_.get(); }
  TouchableSprite* connectWindow() const { return connectWindow_.get(); }
  TouchableSprite* friendsPanel() const { return friendsPanel_; }
  TouchableSprite* logoutButton() const { return logoutButton_; }
  eng::Sprite* notificationMark() const { return notificationMark_; }
  eng::Sprite* hintsMark() const { return hintsMark_; }
  TouchableSprite* soundButton() const { return soundButton_; }
  TouchableSprite* musicButton() const { return musicButton_; }
  eng::BitmapLabel* coinLabel() const { return coinLabel_; }
  const ConnectivityIndicator& connectivity() const { return connectivity_; }
  // Scroll offset, loaded slice pictures, progression and every level's mark and visible stars.
  std::vector<std::string> stateDumpLines() const;

  void onEnter() override;
  void onExit() override;

 private:
  Map();
  void build();
  void buildCoinCounter();
  void buildMenu();
  void buildFriendsPanel();
  void addConnectButtonToPanel(uint8_t opacity);
  void startFriends();
  // The panel's connect button fades out once the player is connected.
  void hideConnectButton();
  void foldMenuAtOnce();
  void fanOut();
  void fold();
  // Fully fanned out and at rest.
  bool menuIsOpen() const;
  // Fanned out or fanning out (not folded nor folding).
  bool menuIsFanned() const;
  TouchableSprite* buildWindow();
  TouchableSprite* addCloseButton(TouchableSprite* window);
  void buildAboutWindow();
  void buildSettingsWindow();
  // A tick box of `window` at `at`: answers its tick, shown while the switch is on.
  eng::Sprite* addTickBox(TouchableSprite* window, eng::Vec2 at, bool on, void (Map::*changed)(eng::Ref*));
  void toggleWindow(TouchableSprite* window);
  // The map's windows as they are now (null where one is not built).
  std::array<TouchableSprite*, 3> windows() const {
    return {aboutWindow_.get(), connectWindow_.get(), settingsWindow_.get()};
  }
  void fadeShade(float seconds);
  void startLevelTransition();
  // The offer comes once, after the first level has been won.
  bool shouldOfferConnection() const;

  // The windows' z order on the map.
  static constexpr int kWindowZ = 3;
  // A window counts as shown above this opacity.
  static constexpr uint8_t kShownOpacity = 49;

  int unlockedCount_ = 1;
  int currentLevel_ = 0;
  int totalScore_ = 0;
  bool loading_ = false;
  eng::Node* transitionCarrier_ = nullptr;
  eng::Node* shade_ = nullptr;
  TouchableSprite* coinButton_ = nullptr;
  eng::BitmapLabel* coinLabel_ = nullptr;
  ConnectivityIndicator connectivity_;
  TouchableSprite* friendsPanel_ = nullptr;
  TouchableSprite* toggle_ = nullptr;
  eng::Sprite* menuBackground_ = nullptr;
  std::array<TouchableSprite*, kMenuButtonCount> menuButtons_{};
  eng::RefPtr<TouchableSprite> aboutWindow_;
  eng::RefPtr<TouchableSprite> settingsWindow_;
  eng::RefPtr<TouchableSprite> connectWindow_;
  TouchableSprite* logoutButton_ = nullptr;
  eng::Sprite* notificationMark_ = nullptr;
  eng::Sprite* hintsMark_ = nullptr;
  TouchableSprite* soundButton_ = nullptr;
  TouchableSprite* musicButton_ = nullptr;
  LabelTTF* note_ = nullptr;  // child, made on first use
};
