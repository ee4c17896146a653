// The host may close the game and start it again without a new process: the second run must not see the
// first one's scenes, roll, friends or delegates.
#include "JavaHost.h"
#include "JavaMachine.h"
#include "app_flow/LaunchScene.h"
#include "engine/Director.h"
#include "engine/Store.h"
#include "friends/FacebookController.h"
#include "level/LevelEditor.h"
#include "map/Map.h"
#include "map/RollMenu.h"
#include "shell/GameData.h"
#include "shell/MFacebook.h"

namespace {

using jnihost::kActivityClass;
using jnihost::kRendererClass;

// Plays the game, closes it from inside a level and starts it again in the same process, using
// only the host's native calls for start and close.
class RelaunchTest : public JniTest {
 protected:
  // Game time as the renderer's frames would bring it, without waiting for the wall clock.
  static void play(float seconds) {
    // Steps of a sixtieth: play(3.5f) makes about 210 of them. The single rendered frame
    // afterwards delivers the queued callbacks.
    for (float t = 0; t < seconds; t += 1.0f / 60) eng::Director::instance().mainLoop(1.0f / 60);
    frame();
  }
  // True as soon as one of the six callbacks is set, so a false answer means that none survived.
  static bool anyDelegate() {
    const MFacebook::Delegates& d = MFacebook::sharedInstance()->delegates();
    return d.loginSuccessful || d.sortFriends || d.receiveFriendPhoto || d.receiveMyId ||
           d.receiveUserScore || d.internetState;
  }
  // Brings the game from surface creation to the map; 3.5 seconds of game time take it past the
  // launch scene.
  static void start() {
    JavaMachine::callVoid(kRendererClass, "nativeInit", "(II)V", jint(640), jint(960));
    play(3.5f);
    ASSERT_NE(Map::sharedInstance(), nullptr);
    ASSERT_EQ(eng::Director::instance().getRunningScene(), Map::scene());
  }
};

TEST_F(RelaunchTest, StartCloseStartGivesASecondRunAsCleanAsTheFirst) {
  eng::Store::instance().setIntegerForKey("levelsCount", 4);
  eng::Store::instance().setIntegerForKey("coinsCount", 70);
  start();
  EXPECT_TRUE(JavaMachine::callBoolean(jnihost::kSurfaceViewClass, "nativeInMainMenu", "()Z"));
  // Both byte arrays are null: the friend arrives without picture data. The call is only queued,
  // so the list is checked after the next frame.
  JavaMachine::callVoid(kActivityClass, "nativeReceiveFriendPhoto",
                        "(Ljava/lang/String;[BLjava/lang/String;II[B)V", JavaMachine::text(u"77"), nullptr,
                        JavaMachine::text(u"Ann"), jint(500), jint(3), nullptr);
  frame();
  // Two entries, the player's own and the friend just received; the second run must be back to
  // one.
  ASSERT_EQ(FacebookController::sharedInstance()->users().size(), 2u);
  // Closed from inside a level.
  Map::sharedInstance()->openLevel(2, 0, 0, false);
  play(2.0f);
  ASSERT_EQ(eng::Director::instance().getRunningScene(), LevelEditor::getScene());
  // Empties the record, so the calls read at the end come from the close and the second run, not
  // from the first start.
  JavaMachine::takeHostCalls();

  JavaMachine::callVoid(kActivityClass, "nativeCloseApp", "()V");
  frame();
  // The close takes effect by the frame after the native call, hence the frame() before this
  // check.
  ASSERT_TRUE(eng::Director::instance().isEnded());

  // Progress moved on outside the game meanwhile; the second run reads it afresh.
  eng::Store::instance().setIntegerForKey("levelsCount", 6);
  // Lower than the first run's 70, as 6 differs from 4 above, so a value kept in memory would
  // show.
  eng::Store::instance().setIntegerForKey("coinsCount", 20);
  // Called directly instead of through start(), which would play on to the map: the checks below
  // need the moment when only the launch scene exists.
  JavaMachine::callVoid(kRendererClass, "nativeInit", "(II)V", jint(640), jint(960));
  EXPECT_FALSE(eng::Director::instance().isEnded());
  EXPECT_EQ(eng::Director::instance().getRunningScene(), LaunchScene::scene());
  EXPECT_EQ(Map::sharedInstance(), nullptr);
  EXPECT_EQ(LevelEditor::sharedInstance(), nullptr);
  EXPECT_EQ(LevelEditor::getScene(), nullptr);
  EXPECT_EQ(FacebookController::sharedInstance(), nullptr);
  EXPECT_FALSE(anyDelegate());
  EXPECT_FALSE(JavaMachine::callBoolean(jnihost::kSurfaceViewClass, "nativeInMainMenu", "()Z"));

  play(3.5f);
  ASSERT_NE(Map::sharedInstance(), nullptr);
  EXPECT_EQ(eng::Director::instance().getRunningScene(), Map::scene());
  EXPECT_EQ(Map::getUnlockedLevelsCount(), 6);
  // The first run was closed after openLevel(2, ...), and that choice must not carry over.
  EXPECT_EQ(Map::getCurrentLevelNumber(), 1);
  EXPECT_EQ(GameData::getCoins(), 20);
  // The roll must hang in the new map, not in the one that went with the first run.
  EXPECT_EQ(RollMenu::sharedInstance()->getParent(), Map::sharedInstance());
  ASSERT_NE(FacebookController::sharedInstance(), nullptr);
  ASSERT_EQ(FacebookController::sharedInstance()->users().size(), 1u);
  // The one entry left has level 6, the new levelsCount, so it is the player's own and was built
  // from the fresh store.
  EXPECT_EQ(FacebookController::sharedInstance()->users()[0]->getLevel(), 6);
  // Registered anew by the second run, which gives the earlier check for no delegates its meaning.
  EXPECT_TRUE(anyDelegate());
  const std::string calls = JavaMachine::takeHostCalls();
  EXPECT_NE(calls.find("cancelTryPlayAgainNotification"), std::string::npos) << calls;
  EXPECT_NE(calls.find("loginFacebook false"), std::string::npos) << calls;
  EXPECT_TRUE(JavaMachine::callBoolean(jnihost::kSurfaceViewClass, "nativeInMainMenu", "()Z"));
}

}  // namespace
