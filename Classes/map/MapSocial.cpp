// The map's side of the social network: the friends panel and its connect button, the one-time offer to
// connect, logging in and out, the host's social events handed to the friends list, the network's page and
// the connectivity sign.
#include "engine/Actions.h"
#include "engine/Labels.h"
#include "friends/ConnectButton.h"
#include "friends/FacebookController.h"
#include "level/LevelEditor.h"
#include "map/Map.h"
#include "map/RollMenu.h"
#include "shell/General.h"
#include "shell/Localization.h"
#include "shell/MFacebook.h"
#include "shell/ObjCCalls.h"
#include "widgets/LabelTTF.h"

namespace {

constexpr int kPanelZ = -1;
constexpr int kConnectOnPanelZ = 5;
constexpr int kPanelPriority = 2;
// The panel takes touches a little above its picture too, so a tap just over the list does not reach the
// roll.
constexpr float kPanelTouchWidth = 0, kPanelTouchHeight = -50;
constexpr eng::Vec2 kPanelTouchAnchor{0.5f, -0.1f};
// A note stands over the middle of the map, above the windows (z 3), and fades after a while.
constexpr float kNoteFontSize = 30, kNoteY = 0.45f;
constexpr int kNoteZ = 4;
constexpr float kNoteFade = 0.25f, kNoteSeconds = 3.5f;
// The offer waits for the first won level: two levels open and the first with stars.
constexpr int kUnlockedWhenOffered = 2;

}  // namespace

void Map::buildFriendsPanel() {
  friendsPanel_ =
      TouchableSprite::createWithFrame("facebook_plashka.png", 0, 0, 0, true, true, kPanelPriority, true);
  friendsPanel_->setAdditionalTouchArea(kPanelTouchWidth, kPanelTouchHeight);
  friendsPanel_->setTouchAnchorPoint(kPanelTouchAnchor);
  friendsPanel_->setPosition(General::windowSize.width / 2, friendsPanel_->getContentSize().height / 2);
  addChild(friendsPanel_, kPanelZ);
  addConnectButtonToPanel(255);
}

void Map::addConnectButtonToPanel(uint8_t opacity) {
  TouchableSprite* button = friends::createConnectButton([this] { loginFacebookPressed(nullptr); }, opacity);
  button->setPosition(friends::connectButtonOnPanel(friendsPanel_->getContentSize(), button->getContentSize(),
                                                    General::windowSize.width));
  friendsPanel_->addChild(button, kConnectOnPanelZ, friends::kConnectButtonTag);
}

void Map::startFriends() {
  FacebookController* friends = FacebookController::create();
  friends->attach(RollMenu::sharedInstance(), getParent(), [](int level) -> std::optional<eng::Vec2> {
    if (level < 0 || level >= RollMenu::kLevelCount) return std::nullopt;
    return RollMenu::sharedInstance()->getPointForLevel(level);
  });
  friends->addFBUser(0, nullptr, Localization::getString("ME"), totalScore_, unlockedCount_, nullptr);

  // All six before the first log-in attempt: a host may answer it at once.
  MFacebook* social = MFacebook::sharedInstance();
  social->setSortFriendsDelegate(&Map::sortFBUsers);
  social->setLoginSuccessfulDelegate(&Map::loginSuccesfull);
  social->setReceiveFriendPhotoDelegate(&Map::receiveFriendPhoto);
  social->setReceiveMyIdDelegate(&Map::receiveMyFBID);
  social->setReceiveUserScoreDelegate(&Map::receiveUserScore);
  social->setInternetStateDelegate(&Map::intertetConnected);
  social->setLoginUnavailableDelegate(&Map::loginUnavailable);
  // The quiet attempt: only a host that is already logged in answers.
  MFacebook::logIn(0);
}

void Map::hideConnectButton() {
  eng::Node* button = friendsPanel_ ? friendsPanel_->getChildByTag(friends::kConnectButtonTag) : nullptr;
  if (button && button->getOpacity() > 0) friends::fadeConnectButton(button, 0);
}

void Map::loginFacebookPressed(eng::Ref*) {
  LevelEditor::playTapSound();
  if (!MFacebook::isLogedIn()) MFacebook::logIn(1);
  if (connectWindow_ && connectWindow_->getOpacity() > 0) {
    RollMenu::sharedInstance()->enableTouch();
    closeWindow(connectWindow_.get());
  }
}

void Map::logoutFacebookPressed(eng::Ref*) {
  if (FacebookController* friends = FacebookController::sharedInstance()) {
    friends->logOut();
    MFacebook::logOut();
    friends->addFBUser(0, nullptr, Localization::getString("ME"), totalScore_, unlockedCount_, nullptr);
  }
  if (!friendsPanel_->getChildByTag(friends::kConnectButtonTag)) addConnectButtonToPanel(0);
  friends::fadeConnectButton(friendsPanel_->getChildByTag(friends::kConnectButtonTag), 255);
  LevelEditor::playTapSound();
}

bool Map::shouldOfferConnection() const {
  return unlockedCount_ == kUnlockedWhenOffered && ObjCCalls::getLevelStars(0) >= 0 &&
         !ObjCCalls::isFbConnectWindowShown();
}

bool Map::connectionOfferDue() {
  const Map* map = sharedInstance();
  return map && map->shouldOfferConnection();
}

void Map::showFbConnectWindow(eng::Ref*) {
  ObjCCalls::setFbConnectWindowShown(true);
  if (!connectWindow_) {
    connectWindow_ = friends::createConnectWindow(
        General::windowSize, [this] { loginFacebookPressed(nullptr); },
        [this](eng::Ref* window) { closeInfoWindow(window); });
    addChild(connectWindow_.get(), kWindowZ);
  }
  if (connectWindow_->getOpacity() > kShownOpacity) {
    RollMenu::sharedInstance()->enableTouch();
    closeWindow(connectWindow_.get());
  } else {
    RollMenu::sharedInstance()->disableTouch();
    openWindow(connectWindow_.get());
  }
}

void Map::facebookPressed(eng::Ref*) {
  if (menuButtons_[kFacebook]->getScaleX() < 1) return;
  LevelEditor::playTapSound();
  ObjCCalls::openURLWithFacebook();
}

// --- the host's social events ---

void Map::sortFBUsers() {
  if (FacebookController* friends = FacebookController::sharedInstance()) friends->sortFBUsers();
}

void Map::loginSuccesfull() {
  // Connected once, the player needs no offer any more.
  ObjCCalls::setFbConnectWindowShown(true);
  if (Map* map = sharedInstance()) map->hideConnectButton();
  if (FacebookController* friends = FacebookController::sharedInstance()) {
    // Logged in, the list ends in the invite cell.
    friends->reloadList();
    // The player's id starts the exchange: the scores follow it.
    friends->getMyFacebookID();
  }
}

void Map::loginUnavailable() {
  if (Map* map = sharedInstance()) map->showNote("SOCIAL_UNAVAILABLE");
}

void Map::showNote(const char* key) {
  if (!note_) {
    note_ = LabelTTF::create("", "font_36pt.fnt", kNoteFontSize, 1.0f);
    note_->setPosition(General::windowSize.width / 2, General::windowSize.height * kNoteY);
    addChild(note_, kNoteZ);
  }
  note_->setString(Localization::getString(key));
  note_->stopAllChildActions();
  note_->setOpacity(0);
  note_->runChildAction(
      eng::Sequence::create({eng::FadeIn::create(kNoteFade), eng::DelayTime::create(kNoteSeconds),
                             eng::FadeOut::create(kNoteFade)}));
}

void Map::receiveMyFBID(uint64_t id) {
  if (FacebookController* friends = FacebookController::sharedInstance()) friends->setMyFacebookID(id);
  MFacebook::getScores();
  if (Map* map = sharedInstance()) map->hideConnectButton();
}

void Map::receiveUserScore(uint64_t id, int score, int level) {
  if (FacebookController* friends = FacebookController::sharedInstance())
    friends->setScoreAndLevelForUser(id, score, level, false, 0);
  if (Map* map = sharedInstance()) map->hideConnectButton();
}

void Map::receiveFriendPhoto(uint64_t id, eng::Texture* photo, const std::string& name, int score, int level,
                             eng::Texture* bigPhoto) {
  if (FacebookController* friends = FacebookController::sharedInstance())
    friends->addFBUser(id, photo, name.c_str(), score, level, bigPhoto);
}

// --- connectivity ---

void Map::checkInternetConnection() {
  if (Map* map = sharedInstance()) map->connectivity_.check();
}

void Map::intertetConnected(bool connected) {
  if (Map* map = sharedInstance()) map->connectivity_.answer(connected);
}
