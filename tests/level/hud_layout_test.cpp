// The HUD in every shipped language at every design size: for each kind of level, no two pieces overlap,
// each stays inside its plaque of the top panel, and the texts stay large enough to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "engine/Files.h"
#include "engine/Labels.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "level/LayoutChecks.h"
#include "level/LevelSceneFixture.h"
#include "level/hud/HudLayout.h"
#include "shell/DesignResolution.h"
#include "shell/HostBridge.h"
#include "widgets/TouchableSprite.h"

namespace {

using layout::describe;
using layout::inside;
using layout::overlap;
using layout::shippedLanguages;
// The list is shared through LayoutChecks.h, so a size added there is tested here with no change
// to this file.
const std::vector<eng::Size>& kFrames = layout::kDesignFrames;

// Fixture levels (0-based index) with what each shows.
struct LevelKind {
  int index;
  const char* name;
};
const std::vector<LevelKind> kLevels = {
    {0, "score only"},          {1, "score, three goals and moves"},  {2, "boss and moves"},
    {3, "six goals and moves"}, {4, "score, boss, two goals, moves"}, {5, "moves only"},
};

// The name serves only the failure messages; the checks work on the box alone.
struct Piece {
  std::string name;
  eng::Rect box;  // in world space
};

// All four corners are transformed and their extremes taken, so scale and rotation count too: a
// 100 by 20 node turned a quarter gives a box 20 wide and 100 high. Two opposite corners would not
// be enough for a turned node.
eng::Rect worldBox(const eng::Node* node) {
  const eng::Size size = node->getContentSize();
  const eng::Vec2 corners[] = {node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({size.width, 0}),
                               node->convertToWorldSpace({0, size.height}),
                               node->convertToWorldSpace({size.width, size.height})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const eng::Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// Null counts as hidden, so callers may pass a node that does not exist. Opacity matters because
// the HUD hides the boss dial by fading it to 0. Only the node's own flags are read, not its
// parents'.
bool shown(const eng::Node* node) {
  return node && node->isVisible() && node->getOpacity() > 0;
}

struct HudCase {
  std::string language;
  eng::Size frame;
};

class HudLayoutTest : public LevelSceneTest, public ::testing::WithParamInterface<HudCase> {
 public:
  // Does the base fixture's work in its own order: the language must be installed and the design
  // size chosen before buildScene() makes the HUD from them. The fixture folder is put ahead of
  // the assets last, before the test opens a level.
  void SetUp() override {
    host::installDesktopHost(GetParam().language, {QV_ASSET_DIR});
    window = shell::chooseDesignSize(GetParam().frame);
    buildScene(window);
    eng::Files::instance().setSearchPaths({QV_FIXTURE_DIR "/level/hud", QV_ASSET_DIR});
  }
  // The scene comes down while the bridge is still installed; clearing it afterwards keeps this
  // case's language out of later tests.
  void TearDown() override {
    LevelSceneTest::TearDown();
    shell::installHostBridge(nullptr);
  }

  // The HUD pieces on show, each with the plaque it belongs in.
  void collect(std::vector<Piece>& left, std::vector<Piece>& right) const {
    // Hidden pieces are dropped here, so the lists hold only what the opened level shows.
    auto add = [](std::vector<Piece>& into, const char* name, const eng::Node* node) {
      if (shown(node)) into.push_back({name, worldBox(node)});
    };
    add(left, "score caption", layer->hud().scoreCaptionLabel());
    add(left, "score", layer->hud().scoreLabel());
    add(left, "health dial", layer->hud().bossHealthFrame());
    // Walks every child instead of asking for one by tag, because a boss colour and a goal of the
    // same colour share a tag and a lookup would give just one of them.
    for (const eng::Node* child : layer->getChildren()) {
      const int tag = child->getTag();
      if (tag >= 380 && tag < 386) add(left, "goal or boss icon", child);
      if (tag >= 480 && tag < 486) add(left, "goal counter", child);
    }
    add(right, "moves caption", layer->hud().movesCaptionLabel());
    add(right, "moves", layer->hud().movesLabel());
  }

  eng::Size window;
};

TEST_P(HudLayoutTest, PiecesKeepApartInsideTheirPlaques) {
  const eng::Rect leftPlaque = hud::leftPlaque(window);
  const eng::Rect rightPlaque = hud::rightPlaque(window);
  // Measured once, before a level is opened, and reused for all of them.
  const eng::Rect pause = worldBox(layer->hud().pauseButton());
  EXPECT_FALSE(overlap(rightPlaque, pause)) << "the moves plaque runs under the pause button";

  for (const LevelKind& level : kLevels) {
    SCOPED_TRACE(level.name);
    open(level.index);
    std::vector<Piece> left, right;
    collect(left, right);
    // One empty side is fine, as on a level with only a score or only moves. Both empty would let
    // the loops below pass without checking anything.
    ASSERT_FALSE(left.empty() && right.empty());
    if (layer->flow().maxScore() > 0) {
      EXPECT_TRUE(shown(layer->hud().scoreLabel())) << "the score is hidden on a level with a score";
      EXPECT_TRUE(shown(layer->hud().scoreCaptionLabel()));
    }
    if (layer->flow().maxStep() > 0) {
      // The caption and the number; collect() skips hidden ones, so two means both are on show.
      EXPECT_EQ(right.size(), 2u);
    }

    for (const Piece& p : left) EXPECT_TRUE(inside(p.box, leftPlaque)) << p.name << " " << describe(p.box);
    for (const Piece& p : right) EXPECT_TRUE(inside(p.box, rightPlaque)) << p.name << " " << describe(p.box);
    std::vector<Piece> all = left;
    all.insert(all.end(), right.begin(), right.end());
    // The button belongs to neither plaque, so it joins only for the overlap check.
    all.push_back({"pause button", pause});
    for (size_t i = 0; i < all.size(); ++i) {
      // Starting at i + 1 takes each pair once and never a piece with itself: three pieces make
      // three pairs.
      for (size_t j = i + 1; j < all.size(); ++j) {
        EXPECT_FALSE(overlap(all[i].box, all[j].box))
            << all[i].name << " " << describe(all[i].box) << " overlaps " << all[j].name << " "
            << describe(all[j].box);
      }
    }

    // These parts lie on the dial's frame, so the pairwise check would report them as overlaps.
    // collect() therefore lists the frame alone, and its contents are checked here.
    if (layer->isBossLevel) {
      // The caption sits on the plate beside the dial, the value in the dial; both on the frame.
      const eng::Rect frame = worldBox(layer->hud().bossHealthFrame());
      const eng::Rect dial = worldBox(layer->hud().bossHealthBar());
      const eng::Rect caption = worldBox(layer->hud().healthCaptionLabel());
      const eng::Rect value = worldBox(layer->hud().bossHealthLabel());
      EXPECT_TRUE(shown(layer->hud().healthCaptionLabel()) && shown(layer->hud().bossHealthLabel()));
      EXPECT_TRUE(inside(dial, frame)) << describe(dial) << " " << describe(frame);
      EXPECT_TRUE(inside(caption, frame)) << describe(caption) << " " << describe(frame);
      EXPECT_TRUE(inside(value, dial)) << describe(value) << " " << describe(dial);
      EXPECT_FALSE(overlap(caption, dial)) << describe(caption) << " " << describe(dial);
    }

    // Shrunk to fit, but still readable: the fullest plaque (score, a boss of three colours and two goals)
    // brings the health caption down to about 13 units.
    for (const eng::BitmapLabel* label :
         {layer->hud().scoreCaptionLabel(), layer->hud().scoreLabel(), layer->hud().movesCaptionLabel(),
          layer->hud().movesLabel(), layer->hud().healthCaptionLabel(), layer->hud().bossHealthLabel()}) {
      if (shown(label)) {
        // Measured in world space, so shrinking counts: a label 24 high at scale 0.5 just passes.
        EXPECT_GE(worldBox(label).size.height, 12) << label->getString();
      }
    }
  }
}

// Every language is paired with every frame. This runs when the tests are registered, before any
// SetUp(), so it must not need a host or a scene.
std::vector<HudCase> allCases() {
  std::vector<HudCase> cases;
  for (const std::string& language : shippedLanguages()) {
    for (const eng::Size& frame : kFrames) cases.push_back({language, frame});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndSizes, HudLayoutTest, ::testing::ValuesIn(allCases()));

}  // namespace
