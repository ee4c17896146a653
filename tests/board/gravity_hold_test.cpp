// A new row while groups fly, bricks stand and glows fade: a crack holds its column in place on screen,
// everything else moves one row toward the player.
#include <functional>

#include "board/lift_scenario.h"
#include "engine/Sprite.h"

namespace {

constexpr int kHeldColumn = 0;  // a crack at its top pins it
constexpr int kSourceColumn = 1;
constexpr int kFreeColumn = 2;
// Action and glow tags shared with the lift and the row.
enum Tag : int { kJoltTag = 341, kHoldTag = 555, kCrackedColumnGlowTag = 4313, kHeldGlowTag = 4314 };
constexpr float kStep = 1.0f / 60;

class GravityHold : public BoardScenarioTest {
 protected:
  void TearDown() override {
    for (eng::Node* group : landedGroups) group->release();
    BoardScenarioTest::TearDown();
  }

  // A blue from column 1, dropped into `target` once it hangs on the bottom line; it flies about 0.35 s.
  eng::Node* dropBlueInto(int target) {
    eng::setRandomSource(eng::RandomStream::Board, [] { return 1u; });  // new bricks are blue
    openColumns({"9c2", "2", "3"});
    tap(kSourceColumn);
    advance(0.4f);
    tap(target);
    eng::Node* group = layer->flyingGroupNode(*layer->board().flyingTaps().front());
    group->retain();  // it is removed when it lands
    landedGroups.push_back(group);
    return group;
  }

  float screenY(const eng::Node* node) const {
    return node->getPosition().y + node->getParent()->getPosition().y;
  }
  // The group's last place, also after it has landed and left the overlay.
  float groupScreenY(const eng::Node* group) const {
    return group->getPosition().y + layer->board().overlayNode()->getPosition().y;
  }
  float footScreenY(int column) const {
    return screenY(layer->board().columns()[size_t(column)].back()->sprite);
  }

  void stepWhile(const std::function<bool()>& busy) {
    for (int i = 0; i < 120 && busy(); ++i) step(kStep);
  }

  // The landed group's glows in the overlay (the trail and effects have other tags).
  std::vector<eng::Node*> glowsAt(float x) const {
    std::vector<eng::Node*> out;
    for (eng::Node* child : layer->board().overlayNode()->getChildren()) {
      const int tag = child->getTag();
      if ((tag == 4312 || tag == kCrackedColumnGlowTag || tag == kHeldGlowTag) && child->getPosition().x == x)
        out.push_back(child);
    }
    return out;
  }

  std::vector<eng::Node*> landedGroups;
};

TEST_F(GravityHold, AGroupInFlightKeepsItsPlaceOverAHeldColumnAndMovesWithTheBoardOverAFreeOne) {
  struct Case {
    const char* name;
    int target;
    float shift;  // on screen, against the same flight without a row
  };
  for (Case c : {Case{"held by a crack", kHeldColumn, 0}, Case{"free", kFreeColumn, -50}}) {
    SCOPED_TRACE(c.name);
    float midFlight[2], landed[2];
    for (int withRow : {0, 1}) {
      eng::Node* group = dropBlueInto(c.target);
      advance(0.1f);  // flying up under the target column
      if (withRow) layer->board().addOneRow();
      advance(0.2f);  // the board has slid one row; the group is still on its way
      ASSERT_EQ(layer->board().flyingTaps().size(), 1u);
      midFlight[withRow] = groupScreenY(group);
      advance(0.5f);
      ASSERT_TRUE(layer->board().flyingTaps().empty());
      landed[withRow] = footScreenY(c.target);
      EXPECT_FLOAT_EQ(groupScreenY(group), landed[withRow]) << "it lands where its brick then stands";
    }
    EXPECT_NEAR(midFlight[1] - midFlight[0], c.shift, 0.01);
    EXPECT_FLOAT_EQ(landed[1] - landed[0], c.shift);
  }
}

TEST_F(GravityHold, BricksFromTheCrackDownKeepTheirPlaceOnScreenAndTheRestMoveOneRow) {
  struct Case {
    const char* name;
    std::string column;
    std::vector<float> shifts;  // on screen, per brick from the top
  };
  const std::vector<Case> cases = {
      {"no crack", "1 2 3", {-50, -50, -50}},
      {"a crack at the top holds it all", "9c2 3 4", {0, 0, 0}},
      {"a hole above the crack is used up", "1 11 9c1 2", {-50, 0, 0}},
      {"no hole above the crack", "1 9c1 2", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openColumns({c.column});
    std::vector<eng::Sprite*> sprites;
    std::vector<float> before;
    for (const auto& brick : layer->board().columns()[0]) {
      if (!brick->sprite) continue;
      sprites.push_back(brick->sprite);
      before.push_back(screenY(brick->sprite));
    }
    layer->board().addOneRow();
    advance(0.3f);
    std::vector<float> shifts;
    for (size_t i = 0; i < sprites.size(); ++i) shifts.push_back(screenY(sprites[i]) - before[i]);
    EXPECT_EQ(shifts, c.shifts);
  }
}

TEST_F(GravityHold, GlowsOfAHeldColumnStayOverTheirBricks) {
  struct Case {
    const char* name;
    bool rowInFlight;  // the hold is running on the group as it lands, or the glows have landed already
    int tagAfter;
  };
  for (Case c : {Case{"the group's hold goes on on its glows", true, kCrackedColumnGlowTag},
                 Case{"landed glows are held and retagged", false, kHeldGlowTag}}) {
    SCOPED_TRACE(c.name);
    dropBlueInto(kHeldColumn);
    const float x = columnX(kHeldColumn) - layer->board().overlayNode()->getPosition().x;
    if (c.rowInFlight) {
      advance(0.3f);  // a few steps before it lands
      ASSERT_EQ(layer->board().flyingTaps().size(), 1u);
      layer->board().addOneRow();
      stepWhile([&] { return !layer->board().flyingTaps().empty(); });
      const std::vector<eng::Node*> glows = glowsAt(x);
      ASSERT_EQ(glows.size(), 1u);
      EXPECT_NE(glows[0]->getActionByTag(kHoldTag), nullptr) << "it landed while the hold ran";
      stepWhile([&] { return glows[0]->getActionByTag(kHoldTag) || glows[0]->getActionByTag(kJoltTag); });
    } else {
      stepWhile([&] { return !layer->board().flyingTaps().empty(); });
      const std::vector<eng::Node*> glows = glowsAt(x);
      ASSERT_EQ(glows.size(), 1u);
      ASSERT_EQ(glows[0]->getTag(), kCrackedColumnGlowTag);
      stepWhile([&] { return glows[0]->getActionByTag(kJoltTag) != nullptr; });
      layer->board().addOneRow();
      advance(5 * kStep);  // half way through the hold: layers and holds move together
    }
    const std::vector<eng::Node*> glows = glowsAt(x);
    ASSERT_EQ(glows.size(), 1u) << "still fading";
    EXPECT_EQ(glows[0]->getTag(), c.tagAfter);
    EXPECT_FLOAT_EQ(screenY(glows[0]), footScreenY(kHeldColumn));
    EXPECT_EQ(layer->board().columns()[kHeldColumn].size(), 2u) << "the held column took no brick";
  }
}

}  // namespace
