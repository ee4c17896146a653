// Which window and buttons keys reach, read from the node tree, and where the arrows lead.
#include "WidgetTestScene.h"
#include "widgets/ButtonFocus.h"
#include "widgets/TouchableSprite.h"
#include "widgets/WindowAnimation.h"

namespace {

class ButtonFocusTest : public WidgetTest {
 protected:
  TouchableSprite* panel(eng::Vec2 at, int z) {
    TouchableSprite* p = TouchableSprite::createWithFrame("button.png", 0, 0, 0, true, true, 1, true);
    p->setPosition(at);
    scene->addChild(p, z);
    return p;
  }
  TouchableSprite* button(eng::Node* parent, eng::Vec2 at) {
    TouchableSprite* b = TouchableSprite::createWithFrame("button.png", 0, 0, 0, true, true, 0, true);
    b->setIsButton(true);
    b->setEndedAction([this](eng::Ref*) { ++taps; }, nullptr);
    b->setPosition(at);
    parent->addChild(b);
    return b;
  }
  static void open(TouchableSprite* window) {
    widgets::flyIn(window, [] {});
    run(0.7f);
  }
  int taps = 0;
};

TEST_F(ButtonFocusTest, TheTopmostFlownInWindowHoldsTheFocusAndOnlyItsShownButtons) {
  TouchableSprite* lower = panel({320, 480}, 1);
  button(lower, {10, 10});
  TouchableSprite* upper = panel({320, 480}, 2);
  TouchableSprite* kept = button(upper, {10, 10});
  button(upper, {90, 10})->setVisible(false);
  button(upper, {50, 40})->setScale(0.4f);  // folded away
  // Always there, never flown in: a panel, not a window.
  TouchableSprite* standing = panel({320, 100}, 3);
  button(standing, {10, 10});
  EXPECT_EQ(widgets::topmostOpenWindow(scene), nullptr);

  open(upper);
  open(lower);
  EXPECT_EQ(widgets::topmostOpenWindow(scene), upper) << "drawn last, above the other";
  EXPECT_EQ(widgets::windowButtons(upper), std::vector<TouchableSprite*>{kept});

  widgets::flyOut(upper, [] {});
  EXPECT_EQ(widgets::topmostOpenWindow(scene), lower) << "a window lets go as it begins to fly out";
}

TEST_F(ButtonFocusTest, LiveButtonsLeaveOutThoseOfClosedWindowsAndTheFoldedOnes) {
  TouchableSprite* closed = panel({320, 480}, 1);
  closed->setOpacity(0);
  button(closed, {10, 10});
  TouchableSprite* free = button(scene, {100, 100});
  button(scene, {200, 100})->setScale(0.4f);
  EXPECT_EQ(widgets::liveButtons(scene), std::vector<TouchableSprite*>{free});
}

TEST_F(ButtonFocusTest, ArrowsLeadToTheNearestPointThatWayWeighingSidewaysDouble) {
  // A cross around the middle, and one far up but straight above.
  const std::vector<eng::Vec2> points = {{100, 0}, {-100, 0}, {40, 100}, {0, -100}, {0, 250}};
  struct Case {
    int dx, dy, expected;
  };
  for (const Case c : {Case{1, 0, 0}, Case{-1, 0, 1}, Case{0, -1, 3}, Case{0, 1, 2}}) {
    EXPECT_EQ(widgets::nearestTowards(points, {0, 0}, c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
  }
  // 40 sideways counts as 80: straight up at 250 loses to (40, 100) at 180, but wins against (90, 100).
  EXPECT_EQ(widgets::nearestTowards({{90, 100}, {0, 250}}, {0, 0}, 0, 1), 1);
  EXPECT_EQ(widgets::nearestTowards(points, {100, 0}, 1, 0), -1) << "nothing further right";
}

TEST_F(ButtonFocusTest, ATapGoesThroughTheDispatcherAndKeepsTheButtonsRules) {
  TouchableSprite* window = panel({320, 480}, 1);
  TouchableSprite* b = button(window, {50, 25});
  window->setOpacity(30);  // still fading in: its buttons take no touch
  widgets::tapButton(b, 9);
  run(0.1f);
  EXPECT_EQ(taps, 0);
  window->setOpacity(255);
  widgets::tapButton(b, 9);
  run(0.1f);
  EXPECT_EQ(taps, 1);
}

}  // namespace
