// The map's side of the social network, driven as a host drives it: the quiet log-in, the exchange of ids
// and scores, the connect button, the offer to connect, log-out and the network's page.
#include <algorithm>

#include "MapFixture.h"
#include "engine/Actions.h"
#include "friends/ConnectButton.h"
#include "friends/FacebookController.h"
#include "level/LevelEditor.h"
#include "shell/HostCallbacks.h"
#include "shell/MFacebook.h"
#include "widgets/LabelTTF.h"

namespace {

class MapSocialTest : public MapTest {
 protected:
  void start(const Progress& p = {.unlocked = 3, .last = 0, .stars = {}}, eng::Size window = {640, 960}) {
    host->texts = {{"ME", "Me"}, {"CONNECT", "Connect"}, {"LOGOUT", "Log out"}};
    for (int level = 0; level < p.unlocked; ++level) ObjCCalls::setScoreForLevel(100 * (level + 1), level);
    launch(p, window.width, window.height);
    run(0.3f);
  }
  static FacebookController* friends() { return FacebookController::sharedInstance(); }
  static eng::Node* panelButton() { return map()->friendsPanel()->getChildByTag(friends::kConnectButtonTag); }
  // Where an avatar in slot k beside the level with that index stands on the roll (a 640-wide window).
  static eng::Vec2 besideLevel(int index, int k) {
    const eng::Vec2 p = roll()->getPointForLevel(index);
    return {p.x + 110 + 20.0f * float(k), p.y + 20};
  }
  // Index of the first call named `name` at or after `from`; -1 when there is none.
  int callIndex(const std::string& name, size_t from = 0) const {
    auto it = std::find(host->calls.begin() + long(from), host->calls.end(), name);
    return it == host->calls.end() ? -1 : int(it - host->calls.begin());
  }
  // A host that is logged in: the log-in is answered, then the id, then everybody.
  void connectAs(const std::string& myId) {
    host->loggedIn = true;
    shell::nativeLoginSuccessful();
    shell::nativeReceiveMyFBID(myId);
  }
};

TEST_F(MapSocialTest, TheMapStartsWithThePlayersOwnEntryAllSixDelegatesAndAQuietLogIn) {
  start();
  ASSERT_NE(friends(), nullptr);
  ASSERT_EQ(friends()->users().size(), 1u);
  FacebookUser* me = friends()->users()[0].get();
  EXPECT_EQ(me->getUserID(), 0u);
  EXPECT_STREQ(me->getName(), "Me");
  EXPECT_EQ(me->getScore(), 100 + 200 + 300);
  EXPECT_EQ(me->getLevel(), 3);
  EXPECT_EQ(me->getParent(), roll());
  EXPECT_EQ(me->getPosition(), besideLevel(2, 0));
  ASSERT_NE(friends()->tableView(), nullptr);
  EXPECT_EQ(friends()->tableView()->getParent(), Map::scene());

  const MFacebook::Delegates& d = MFacebook::sharedInstance()->delegates();
  EXPECT_TRUE(d.sortFriends && d.loginSuccessful && d.receiveFriendPhoto && d.receiveMyId &&
              d.receiveUserScore && d.internetState);
  EXPECT_EQ(host->count("loginFacebook false"), 1);
  EXPECT_EQ(host->count("loginFacebook true"), 0);
  ASSERT_NE(panelButton(), nullptr);
  EXPECT_EQ(panelButton()->getOpacity(), 255);
}

TEST_F(MapSocialTest, ALogInAsksForTheIdTheIdForTheScoresAndFriendsStandBesideTheirLevels) {
  start();
  connectAs("42");
  EXPECT_TRUE(ObjCCalls::isFbConnectWindowShown());
  const int idAt = callIndex("getMyFBID");
  ASSERT_GE(idAt, 0);
  EXPECT_GE(callIndex("getScores", size_t(idAt)), idAt);
  run(0.6f);
  EXPECT_EQ(panelButton()->getOpacity(), 0);
  for (eng::Node* child : panelButton()->getChildren()) {
    if (child->getTag() == TouchableSprite::kLitOverlayTag) continue;
    EXPECT_EQ(child->getOpacity(), 0);
  }

  // The host sends the player too: the game's own values go back, the host's are not taken.
  shell::nativeReceiveFriendPhoto("42", nullptr, "Player", 5, 1, nullptr);
  EXPECT_EQ(host->count("setMyScore 600 3"), 1);
  shell::nativeReceiveFriendPhoto("7", nullptr, "Ann", 900, 3, nullptr);
  shell::nativeReceiveFriendPhoto("8", nullptr, "Bob", 50, 3, nullptr);
  shell::nativeReceiveFriendPhoto("9", nullptr, "Cid", 400, 1, nullptr);
  shell::nativeSortFBUsers();

  std::vector<std::string> names;
  for (const auto& user : friends()->users()) names.push_back(user->getName());
  EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Player", "Cid", "Bob"}));
  // Level 3 (index 2): the player first, then the one placed last (Bob), then the others in list order.
  EXPECT_EQ(friends()->getUserObjectForID(42)->getPosition(), besideLevel(2, 0));
  EXPECT_EQ(friends()->getUserObjectForID(8)->getPosition(), besideLevel(2, 1));
  EXPECT_EQ(friends()->getUserObjectForID(7)->getPosition(), besideLevel(2, 2));
  EXPECT_EQ(friends()->getUserObjectForID(9)->getPosition(), besideLevel(0, 0));
  EXPECT_NE(friends()->arrow(), nullptr);

  // A later score moves Cid up beside level 5.
  shell::nativeReceiveUserScore("9", 1000, 5);
  EXPECT_EQ(friends()->getUserObjectForID(9)->getPosition(), besideLevel(4, 0));
}

TEST_F(MapSocialTest, AnUnlockWhileLoggedInSendsTheScoreBeforeAskingForEverybodys) {
  start();
  Map::setUnlockedLevelsCount(4);
  EXPECT_EQ(host->count("setMyScore 600 4"), 0);
  EXPECT_EQ(host->count("getScores"), 0);

  host->loggedIn = true;
  host->calls.clear();
  Map::setUnlockedLevelsCount(5);
  ASSERT_EQ(host->calls, (std::vector<std::string>{"setMyScore 600 5", "getScores"}));

  host->calls.clear();
  shell::enteredBackground();
  shell::willEnterForeground();
  const int scores = callIndex("getScores");
  EXPECT_GE(scores, 0);
  EXPECT_GT(callIndex("checkRequest"), scores);
  EXPECT_GE(callIndex("checkInternetConnection"), 0);
}

TEST_F(MapSocialTest, TheConnectButtonLogsInOnlyWhenTheHostIsNotLoggedIn) {
  start();
  press(panelButton());
  EXPECT_EQ(host->count("loginFacebook true"), 1);
  EXPECT_EQ(effectCount("tap2.mp3"), 1);
  host->loggedIn = true;
  press(panelButton());
  EXPECT_EQ(host->count("loginFacebook true"), 1);
}

TEST_F(MapSocialTest, LogOutForgetsEverybodyAndBringsTheConnectButtonBack) {
  start();
  connectAs("42");
  shell::nativeReceiveFriendPhoto("42", nullptr, "Player", 5, 1, nullptr);
  shell::nativeReceiveFriendPhoto("7", nullptr, "Ann", 900, 3, nullptr);
  shell::nativeReceiveFriendPhoto("8", nullptr, "Bob", 50, 2, nullptr);
  run(0.6f);
  ASSERT_EQ(panelButton()->getOpacity(), 0);
  eng::RefPtr<FacebookUser> ann(friends()->getUserObjectForID(7));

  openMenu();
  press(map()->menuButton(Map::kSettings));
  run(0.7f);
  ASSERT_NE(map()->logoutButton(), nullptr);
  press(map()->logoutButton());
  EXPECT_EQ(host->count("logoutFacebook"), 1);
  EXPECT_EQ(ann->getParent(), nullptr);
  ASSERT_EQ(friends()->users().size(), 1u);
  EXPECT_EQ(friends()->users()[0]->getUserID(), 0u);
  EXPECT_STREQ(friends()->users()[0]->getName(), "Me");
  EXPECT_EQ(friends()->arrow(), nullptr);
  // The player's old id names nobody now.
  EXPECT_EQ(friends()->getUserObjectForID(42), nullptr);
  run(0.6f);
  EXPECT_EQ(panelButton()->getOpacity(), 255);
}

TEST_F(MapSocialTest, TheOfferComesOnceWhenAWindowClosesAfterTheFirstWin) {
  start({.unlocked = 2, .last = 1, .stars = {{0, 2}}});
  openMenu();
  press(map()->menuButton(Map::kInfo));
  run(0.7f);
  EXPECT_EQ(map()->connectWindow(), nullptr);
  // Dragging the roll closes the about window by the closing rules: the offer comes up.
  drag({600, 300}, {600, 400}, 5);
  run(0.7f);
  EXPECT_EQ(map()->aboutWindow()->getOpacity(), 0);
  TouchableSprite* offer = map()->connectWindow();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->getOpacity(), 255);
  EXPECT_TRUE(ObjCCalls::isFbConnectWindowShown());
  EXPECT_FALSE(roll()->isTouchEnabled());

  // Its connect button asks for the log-in and closes it.
  press(offer->getChildByTag(friends::kConnectButtonTag));
  run(0.7f);
  EXPECT_EQ(host->count("loginFacebook true"), 1);
  EXPECT_EQ(offer->getOpacity(), 0);
  EXPECT_TRUE(roll()->isTouchEnabled());

  // Never by itself again.
  openMenu();
  press(map()->menuButton(Map::kInfo));
  run(0.7f);
  drag({600, 300}, {600, 400}, 5);
  run(0.7f);
  EXPECT_EQ(offer->getOpacity(), 0);
}

TEST_F(MapSocialTest, NoOfferBeforeTheFirstWinNorAfterALogIn) {
  start({.unlocked = 2, .last = 1, .stars = {}});
  const auto openAndCloseTheAboutWindow = [this] {
    openMenu();
    press(map()->menuButton(Map::kInfo));
    run(0.7f);
    map()->closeIfVisible();
    run(0.7f);
  };
  openAndCloseTheAboutWindow();
  EXPECT_EQ(map()->connectWindow(), nullptr) << "first level without stars";

  ObjCCalls::setStarsForLevel(1, 0);
  host->loggedIn = true;
  shell::nativeLoginSuccessful();
  openAndCloseTheAboutWindow();
  EXPECT_EQ(map()->connectWindow(), nullptr) << "a log-in before the offer";
}

TEST_F(MapSocialTest, TheNetworksPageOpensOnlyFromTheOpenMenu) {
  start();
  map()->facebookPressed(nullptr);
  EXPECT_EQ(host->count("openURLWithFacebook"), 0);
  openMenu();
  press(map()->menuButton(Map::kFacebook));
  EXPECT_EQ(host->count("openURLWithFacebook"), 1);
}

TEST_F(MapSocialTest, LeavingTheMapDropsTheOfferAndPutsThePlayerBackBesideTheLevel) {
  start({.unlocked = 2, .last = 1, .stars = {{0, 2}}});
  map()->showFbConnectWindow(nullptr);
  run(0.7f);
  ASSERT_NE(map()->connectWindow(), nullptr);
  FacebookUser* me = friends()->getMyUser();
  // A move toward a new level cut short by the scene change.
  me->runAction(eng::MoveTo::create(1.0f, {0, 0}));
  run(0.1f);
  // The offer holds the roll's touches; the level opens as a tap would open it.
  map()->openLevel(1, 0, 0, true);
  run(1.8f);
  ASSERT_EQ(eng::Director::instance().getRunningScene(), LevelEditor::getScene());
  EXPECT_EQ(map()->connectWindow(), nullptr);
  EXPECT_EQ(me->getPosition(), besideLevel(1, 0));
  for (eng::Sprite* s : {map()->connectivity().spinner(), map()->connectivity().sign(),
                         map()->connectivity().onlineMark(), map()->connectivity().offlineMark()})
    EXPECT_EQ(s->getOpacity(), 0);
}

// A finger on the invite cell, at its place on the screen of a window with bars: through the dispatcher
// and the cell's button, ahead of the list, to the host. A finger that slides off the button invites nobody.
TEST_F(MapSocialTest, ATapOnTheInviteCellSendsAnInvitation) {
  start({.unlocked = 3, .last = 0, .stars = {}}, {500, 900});
  connectAs("42");
  run(0.6f);
  eng::TableView* list = friends()->tableView();
  ASSERT_EQ(friends()->numberOfCellsInTableView(list), 2);
  eng::TableViewCell* cell = list->cellAtIndex(1);
  ASSERT_NE(cell, nullptr);
  eng::Node* invite = cell->getChildByTag(FacebookController::kInviteTag);
  ASSERT_TRUE(invite->isVisible());

  eng::Director& director = eng::Director::instance();
  const eng::Vec2 pixels = director.convertDesignToView(onScreen(invite));
  const auto finger = [&director](eng::TouchPhase phase, eng::Vec2 at) {
    director.getTouchDispatcher().handleTouch(phase, 1, at);
  };
  finger(eng::TouchPhase::Began, pixels);
  step();
  finger(eng::TouchPhase::Ended, pixels);
  step();
  EXPECT_EQ(host->count("sendInvite"), 1);

  finger(eng::TouchPhase::Began, pixels);
  step();
  finger(eng::TouchPhase::Moved, pixels + eng::Vec2{-120, 0});
  step();
  finger(eng::TouchPhase::Ended, pixels + eng::Vec2{-120, 0});
  step();
  EXPECT_EQ(host->count("sendInvite"), 1);
}

// The host's word that no log-in is possible shows on the map for a few seconds, in the player's language.
TEST_F(MapSocialTest, AnUnavailableLogInIsSaidOnTheMap) {
  start();
  host->texts["SOCIAL_UNAVAILABLE"] = "No social network here";
  EXPECT_EQ(map()->note(), nullptr);
  shell::nativeLoginUnavailable();
  run(0.5f);
  ASSERT_NE(map()->note(), nullptr);
  ASSERT_GE(map()->note()->lineCount(), 1);
  EXPECT_EQ(map()->note()->line(1)->getString(), "No social network here");
  EXPECT_EQ(map()->note()->line(1)->getOpacity(), 255);
  run(4);
  EXPECT_EQ(map()->note()->line(1)->getOpacity(), 0);
}

// In a window wider than the friends panel the list reaches past the panel's picture; a drag there moves
// the list, never the roll behind it.
TEST_F(MapSocialTest, ADragAlongTheListNeverMovesTheRoll) {
  start({.unlocked = 3, .last = 0, .stars = {}}, {768, 1024});
  eng::TableView* list = friends()->tableView();
  const eng::Rect view(list->getPosition().x, list->getPosition().y, list->getViewSize().width,
                       list->getViewSize().height);
  // Away from its bounds, where any drag would move it.
  scrollTo(-1000);
  const float rollAt = roll()->getPosition().y;
  for (float x : {view.minX() + 10, view.maxX() - 10}) {
    SCOPED_TRACE(x);
    drag({x, view.midY()}, {x, view.midY() + 200}, 6);
    run(0.5f);
    EXPECT_EQ(roll()->getPosition().y, rollAt);
  }
}

}  // namespace
