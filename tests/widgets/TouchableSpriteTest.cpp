/*
 * Checks how TouchableSprite claims touches, shows its lit picture and delivers its tap callback.
 * A test builds a widget with makeButton, adds it to the running scene where touches are needed,
 * and sends touches through the director's dispatcher. The results are read from the widget itself
 * and from two records in the fixture: below.began for touches that got past the widget, and taps
 * for callbacks. Callbacks and fades take frames to happen, so a test must call run before it
 * looks for them.
 */
#include "WidgetTestScene.h"
#include "widgets/TouchableSprite.h"

namespace {

// A widget at (320, 480) over a 100 x 50 picture, with a lower handler that reports what reaches it.
class TouchableSpriteTest : public WidgetTest {
 protected:
  struct Below : eng::TouchDelegate {
    int began = 0;
    // The comma expression counts the touch and then claims it, so began goes up by one for a
    // Began that the widget let through.
    bool touchBegan(eng::Touch*) override { return ++began, true; }
  };

  TouchableSprite* makeButton(const char* frame = "button.png") {
    TouchableSprite* b = TouchableSprite::createWithFrame(frame, 7, 0, 0, true, true, 10, true);
    b->setIsButton(true);
    // The second argument, scene, is what the callback receives as its sender, which is why a test
    // compares taps[0] with scene and not with the widget.
    b->setEndedAction([this](eng::Ref* sender) { taps.push_back(sender); }, scene);
    b->setPosition(320, 480);
    return b;
  }
  void SetUp() override {
    WidgetTest::SetUp();
    // Registered after the base SetUp, since that resets the director. A touch the widget claims
    // does not get as far as priority 100, so began stays 0.
    eng::Director::instance().getTouchDispatcher().addTargetedDelegate(&below, 100, true);
  }
  void TearDown() override {
    // The dispatcher was given a plain pointer to a fixture member, so it is taken out before the
    // fixture is destroyed.
    eng::Director::instance().getTouchDispatcher().removeDelegate(&below);
    WidgetTest::TearDown();
  }
  Below below;
  std::vector<eng::Ref*> taps;
};

struct AreaCase {
  const char* name;
  float aw, ah;
  eng::Vec2 anchor;
  eng::Vec2 offset;  // from the widget's centre
  bool claimed;
};

class TouchAreaTest : public TouchableSpriteTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(TouchAreaTest, ClaimsOnlyInsideItsRectangle) {
  const AreaCase c = GetParam();
  TouchableSprite* b = makeButton();
  b->setAdditionalTouchArea(c.aw, c.ah);
  b->setTouchAnchorPoint(c.anchor);
  scene->addChild(b);
  touch(eng::TouchPhase::Began, eng::Vec2(320, 480) + c.offset);
  EXPECT_EQ(!b->isReleased(), c.claimed);
  EXPECT_EQ(below.began, c.claimed ? 0 : 1);
}

// The edge counts as inside: half of 100 x 50 is (50, 25), which is claimed, while x = 51 is not.
// With -30 the area is 70 x 20 and reaches 35 to the side, so 30 hits and 40 misses. With +40 at
// anchor (0, 0) it runs from -50 to 90, so 85 hits and -55 misses.
INSTANTIATE_TEST_SUITE_P(Areas, TouchAreaTest,
                         ::testing::Values(AreaCase{"Centre", 0, 0, {0.5f, 0.5f}, {0, 0}, true},
                                           AreaCase{"OnTheEdge", 0, 0, {0.5f, 0.5f}, {50, 25}, true},
                                           AreaCase{"JustOutside", 0, 0, {0.5f, 0.5f}, {51, 0}, false},
                                           AreaCase{
                                               "ShrunkTenInside", -30, -30, {0.5f, 0.5f}, {40, 0}, false},
                                           AreaCase{"ShrunkCentre", -30, -30, {0.5f, 0.5f}, {30, 0}, true},
                                           // Anchor (0, 0): the added size lies to the right and above.
                                           AreaCase{"GrownRight", 40, 0, {0, 0}, {85, 0}, true},
                                           AreaCase{"NotGrownLeft", 40, 0, {0, 0}, {-55, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchableSpriteTest, TouchRectangleOriginCountsTheAnchorOfTheAddedSize) {
  TouchableSprite* b = makeButton();
  b->setAdditionalTouchArea(380, 0);
  b->setTouchAnchorPoint({0.25f, 0.5f});
  // The added 380 is split by the anchor: 0.25 x 380 = 95 goes to the left of -50 and the other
  // 285 to the right, giving x = -145 and a width of 480. The height stays 50 because nothing is
  // added there.
  EXPECT_EQ(b->rect(), eng::Rect(-50 - 95, -25, 480, 50));
}

TEST_F(TouchableSpriteTest, TapShowsTheLitPictureAndQueuesTheCallbackAsAnAction) {
  TouchableSprite* b = makeButton();
  b->setLitTexture("button_lit.png");
  scene->addChild(b);
  eng::SpriteFrame* lit = eng::SpriteFrameCache::instance().spriteFrameByName("button_lit.png");
  touch(eng::TouchPhase::Began, {320, 480});
  EXPECT_TRUE(b->isFrameDisplayed(lit));
  touch(eng::TouchPhase::Ended, {320, 480});
  EXPECT_FALSE(b->isFrameDisplayed(lit));
  EXPECT_TRUE(taps.empty());
  run(1.0f / 60);
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0], scene);
  // The lit overlay fades away on top and ends hidden.
  eng::Sprite* overlay = b->litOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->isVisible());
  run(0.6f);
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_EQ(overlay->getOpacity(), 0);
}

TEST_F(TouchableSpriteTest, OverlayIsTag375AtZeroIgnoringItsAnchor) {
  TouchableSprite* b = makeButton();
  b->setLitTexture("button_lit.png");
  eng::Sprite* overlay = b->litOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->getTag(), 375);
  EXPECT_EQ(overlay->getZOrder(), 0);
  EXPECT_TRUE(overlay->isIgnoreAnchorPointForPosition());
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_EQ(overlay->getOpacity(), 0);
  // Setting the same lit picture again must not pile up a second overlay, hence the single child.
  b->setLitTexture("button_lit.png");
  EXPECT_EQ(b->getChildrenCount(), 1);
}

// With equal names there is no second picture to fade, yet the widget still reports that it
// changes its picture.
TEST_F(TouchableSpriteTest, LitPictureNamedLikeTheNormalOneMakesNoOverlay) {
  TouchableSprite* b = makeButton();
  b->setLitTexture("button.png");
  EXPECT_EQ(b->litOverlay(), nullptr);
  EXPECT_TRUE(b->changesPicture());
}

TEST_F(TouchableSpriteTest, DraggingOutAbandonsThePressEvenWhenComingBack) {
  TouchableSprite* b = makeButton();
  scene->addChild(b);
  touch(eng::TouchPhase::Began, {320, 480});
  // x = 500 is 180 from the centre, far past the half width of 50; the later return and release
  // inside do not revive the press.
  touch(eng::TouchPhase::Moved, {500, 480});
  touch(eng::TouchPhase::Moved, {320, 480});
  touch(eng::TouchPhase::Ended, {320, 480});
  run(0.1f);
  EXPECT_TRUE(taps.empty());
  EXPECT_TRUE(b->isReleased());
}

TEST_F(TouchableSpriteTest, CallbackIsLostWhenTheWidgetsActionsStopFirst) {
  TouchableSprite* b = makeButton();
  scene->addChild(b);
  tap({320, 480});
  // The queued callback lives among the widget's own actions, so stopping them before the next
  // frame drops it.
  b->stopAllActions();
  run(0.1f);
  EXPECT_TRUE(taps.empty());
}

struct DisabledCase {
  const char* name;
  uint8_t widgetOpacity;
  bool widgetHidden;
  uint8_t parentOpacity;  // the parent is a TouchableSprite panel with opacity control
  bool claimed;
  bool opacityControl = true;
};

class DisabledTest : public TouchableSpriteTest, public ::testing::WithParamInterface<DisabledCase> {};

TEST_P(DisabledTest, FaintOrHiddenWidgetsTakeNoTouch) {
  const DisabledCase c = GetParam();
  TouchableSprite* panel = TouchableSprite::createWithFrame("button.png", 0, 0, 0, true, false, 20, false);
  panel->setOpacity(c.parentOpacity);
  panel->setPosition(0, 0);
  scene->addChild(panel);
  TouchableSprite* b =
      TouchableSprite::createWithFrame("button.png", 7, 0, 0, c.opacityControl, true, 10, true);
  b->setPosition(320, 480);
  b->setOpacity(c.widgetOpacity);
  b->setVisible(!c.widgetHidden);
  panel->addChild(b);
  // The panel's own position and anchor shift its child, so the touch point is taken from the
  // widget's transform rather than written as (320, 480).
  touch(eng::TouchPhase::Began, b->convertToWorldSpace(b->getAnchorPointInPoints()));
  EXPECT_EQ(!b->isReleased(), c.claimed);
}

// With opacity control 40 is refused and 50 accepted, and a panel at 40 blocks its child too.
// Without it opacity 1 is still enough, while 0 or hidden is not.
INSTANTIATE_TEST_SUITE_P(States, DisabledTest,
                         ::testing::Values(DisabledCase{"Shown", 255, false, 255, true},
                                           DisabledCase{"FadedTo40", 40, false, 255, false},
                                           DisabledCase{"At50", 50, false, 255, true},
                                           DisabledCase{"Hidden", 255, true, 255, false},
                                           DisabledCase{"PanelFaded", 255, false, 40, false},
                                           // Without opacity control only the unseen are left out.
                                           DisabledCase{"HiddenNoControl", 255, true, 255, false, false},
                                           DisabledCase{"TransparentNoControl", 0, false, 255, false, false},
                                           DisabledCase{"FaintNoControl", 1, false, 255, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchableSpriteTest, LeavingTheStageMidPressComesBackIdle) {
  TouchableSprite* b = makeButton();
  b->setLitTexture("button_lit.png");
  eng::Node* window = eng::Node::create();
  window->addChild(b);
  scene->addChild(window);
  touch(eng::TouchPhase::Began, {320, 480});
  ASSERT_FALSE(b->isReleased());
  // The extra reference holds the window while it has no parent.
  window->retain();
  window->removeFromParent(false);
  scene->addChild(window);
  window->release();
  EXPECT_TRUE(b->isReleased());
  EXPECT_TRUE(b->isFrameDisplayed(eng::SpriteFrameCache::instance().spriteFrameByName("button.png")));
  EXPECT_FALSE(b->litOverlay()->isVisible());
}

TEST_F(TouchableSpriteTest, UnknownPictureGivesAnEmptyWidgetAndALogLine) {
  TouchableSprite* b = makeButton("no_such_frame.png");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->displayFrame(), nullptr);
  EXPECT_TRUE(log.contains("no picture \"no_such_frame.png\""));
  // A missing name given later is handled like one at creation: the widget stays without a frame.
  b->setNormalTexture("also_missing.png");
  EXPECT_EQ(b->displayFrame(), nullptr);
}

TEST_F(TouchableSpriteTest, NormalTextureKeepsTheBlendFunction) {
  TouchableSprite* b = makeButton();
  b->setBlendFunc({eng::BF_ONE, eng::BF_ONE_MINUS_SRC_ALPHA});
  b->setNormalTexture("button_lit.png");
  EXPECT_EQ(b->getBlendFunc(), (eng::BlendFunc{eng::BF_ONE, eng::BF_ONE_MINUS_SRC_ALPHA}));
  EXPECT_TRUE(b->isFrameDisplayed(eng::SpriteFrameCache::instance().spriteFrameByName("button_lit.png")));
}

}  // namespace
