/*
 * Checks the button that offers to connect, its place on a panel, and the window that makes the
 * same offer. The fixture loads the sprite frames and starts a scene on a 640 by 960 screen, and
 * the tests add nodes to that scene and tap them. Taps go through the director's touch dispatcher,
 * so they also depend on a node's position and opacity. Fades need time, which the tests let pass
 * with run.
 */
#include "engine/Director.h"
#include "engine/Labels.h"
#include "engine/SpriteFrame.h"
#include "engine/Touch.h"
#include "friends/ConnectButton.h"
#include "shell/ShellTestEnvironment.h"
#include "widgets/TouchableSprite.h"

namespace {

class ConnectButtonTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("map_parts.plist"));
    // The captions come from the host, so they must be set before a button or window is created.
    host->texts = {{"CONNECT", "Connect"}, {"CONNECT_FACEBOOK", "Meet your friends"}};
    eng::Director& director = eng::Director::instance();
    director.setFrameSize({640, 960});
    // The design size equals the frame size, so one unit is one pixel and no scaling enters the
    // positions.
    director.setDesignResolutionSize({640, 960}, eng::ResolutionPolicy::ShowAll);
    scene = eng::Scene::create();
    director.runWithScene(scene.get());
    director.mainLoop(0);
  }
  void TearDown() override {
    // The director is shared between tests, so its state is cleared before the base class tears
    // down.
    eng::Director::instance().reset();
    ShellTest::TearDown();
  }
  static void tapOn(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
    auto& touches = eng::Director::instance().getTouchDispatcher();
    touches.handleTouchAt(eng::TouchPhase::Began, 1, at);
    // Both phases carry the same touch number and point, so they count as one tap that never
    // moved.
    touches.handleTouchAt(eng::TouchPhase::Ended, 1, at);
    run(0.1f);
  }
  eng::RefPtr<eng::Scene> scene;
};

TEST_F(ConnectButtonTest, TheButtonCarriesItsCaptionAndLetterAndATapConnects) {
  int taps = 0;
  TouchableSprite* button = friends::createConnectButton([&taps] { ++taps; }, 255);
  button->setPosition(320, 480);
  scene->addChild(button);
  bool captioned = false, lettered = false;
  for (eng::Node* child : button->getChildren()) {
    if (auto* caption = dynamic_cast<eng::BitmapLabel*>(child)) captioned = caption->getString() == "Connect";
    if (auto* letter = dynamic_cast<eng::Sprite*>(child)) {
      // One sprite showing the letter is enough, so a later child with another frame must not undo
      // the match.
      lettered = lettered || letter->isFrameDisplayed(eng::SpriteFrameCache::instance().spriteFrameByName(
                                 "f_for_connect_button.png"));
    }
  }
  EXPECT_TRUE(captioned);
  EXPECT_TRUE(lettered);
  tapOn(button);
  EXPECT_EQ(taps, 1);

  friends::fadeConnectButton(button, 0);
  run(0.6f);
  EXPECT_EQ(button->getOpacity(), 0);
  // Children are checked one by one, since a caption or letter left opaque would stay visible on a
  // faded button.
  for (eng::Node* child : button->getChildren()) EXPECT_EQ(child->getOpacity(), 0);
  // Faded out, it takes no touches.
  tapOn(button);
  EXPECT_EQ(taps, 1);
}

TEST_F(ConnectButtonTest, OnThePanelItKeepsTenUnitsFromTheScreensRightEdge) {
  // With equal widths the button's centre is at 640 - 10 - 280 / 2 = 490. On a 768 screen the
  // centred panel leaves 64 on either side, which gives 554.
  EXPECT_EQ(friends::connectButtonOnPanel({640, 100}, {280, 76}, 640), eng::Vec2(490, 41));
  // A wider screen than the centred panel: the button follows the screen's edge.
  EXPECT_EQ(friends::connectButtonOnPanel({640, 100}, {280, 76}, 768), eng::Vec2(554, 41));
}

TEST_F(ConnectButtonTest, TheOfferWindowStartsTransparentAndItsCloseButtonNamesTheWindow) {
  eng::Ref* closed = nullptr;
  TouchableSprite* window = friends::createConnectWindow(
      {640, 960}, [] {}, [&closed](eng::Ref* sender) { closed = sender; });
  scene->addChild(window, 3);
  EXPECT_EQ(window->getOpacity(), 0);
  auto* connect = window->getChildByTag(friends::kConnectButtonTag);
  ASSERT_NE(connect, nullptr);
  EXPECT_EQ(connect->getOpacity(), 0);
  EXPECT_EQ(window->getPosition().x, 319);
  // The window's upper edge lies 61 below the top of the screen: one 400 high would have its
  // centre at 960 - 200 - 61 = 699.
  EXPECT_EQ(window->getPosition().y, 960 - window->getContentSize().height / 2 - 61);
  // Everything is made opaque first, because a faded-out button takes no touches.
  for (eng::Node* child : window->getChildren()) child->setOpacity(255);
  window->setOpacity(255);
  for (eng::Node* child : window->getChildren()) {
    if (child != connect && dynamic_cast<TouchableSprite*>(child)) tapOn(child);
  }
  // The callback must receive the window and not the button that was tapped.
  EXPECT_EQ(closed, window);
}

}  // namespace
