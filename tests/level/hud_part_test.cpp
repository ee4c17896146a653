// LevelHud on its own: a made-up stage in place of the level layer shows that the HUD's labels follow
// what the stage counts, that the coin counter rolls to the balance however the coins come, and that
// every mix of goals, boss colours and counters is laid inside the panel's plaques.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "engine/Labels.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "level/LayoutChecks.h"
#include "level/LevelSceneFixture.h"
#include "level/hud/HudLayout.h"
#include "level/hud/LevelHud.h"
#include "level/window/LevelWindowTags.h"
#include "shell/HostBridge.h"

namespace {

class FakeHudStage : public HudStage {
 public:
  int points = 0, target = 0;
  int moves = 0, limit = 0;
  bool boss = false;
  int health = 0, maxHealth = 0;
  int goals = 0, bossColors = 0;
  int balance = 0;

  int score() const override { return points; }
  int scoreTarget() const override { return target; }
  int movesLeft() const override { return moves; }
  int moveLimit() const override { return limit; }
  bool bossLevel() const override { return boss; }
  int bossHealth() const override { return health; }
  int bossMaxHealth() const override { return maxHealth; }
  int goalCount() const override { return goals; }
  int bossColorCount() const override { return bossColors; }
  int coins() const override { return balance; }
  float boardTop() const override { return 700; }
  float boardLeft() const override { return 0; }
  eng::Vec2 boardOffset() const override { return {}; }
  eng::Size cellSize() const override { return {80, 50}; }
  Board boardValue() const override { return {}; }
  eng::Node* liftedGroup() const override { return nullptr; }
  bool lessonAboveBoard() const override { return false; }
};

eng::Rect box(const eng::Node* node) {
  const eng::Vec2 low = node->convertToWorldSpace({0, 0});
  const eng::Vec2 high =
      node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

class HudPart : public LevelSceneTest {
 public:
  void SetUp() override {
    // The captions in English, so the layout has their real sizes to fit.
    host::installDesktopHost("en", {QV_ASSET_DIR});
    LevelSceneTest::SetUp();
    window = General::windowSize;
    parent = eng::Node::create();
    scene->addChild(parent);
    hud.build(parent, window);
  }
  void TearDown() override {
    LevelSceneTest::TearDown();
    shell::installHostBridge(nullptr);
  }
  int played(const std::string& file) const {
    return int(std::count_if(audio->effects.begin(), audio->effects.end(),
                             [&](const eng::RecordingAudioBackend::Played& p) { return p.file == file; }));
  }
  // Steps the counter a frame at a time until it stops (or 200 frames), with the label after each.
  std::vector<std::string> rollOut() {
    std::vector<std::string> shown;
    while (hud.coinRoll().counting && shown.size() < 200) {
      hud.stepCoinCounter();
      shown.push_back(hud.coinsLabel()->getString());
    }
    return shown;
  }

  FakeHudStage stage;
  LevelHud hud{stage};
  eng::Node* parent = nullptr;
  eng::Size window;
};

TEST_F(HudPart, TheLabelsShowWhatTheStageCounts) {
  stage.target = 500;
  stage.limit = stage.moves = 20;
  stage.boss = true;
  stage.health = stage.maxHealth = 8;
  hud.showForLevel();
  EXPECT_TRUE(hud.scoreLabel()->isVisible() && hud.scoreCaptionLabel()->isVisible());
  EXPECT_EQ(hud.scoreLabel()->getString(), "    0/500  ");
  EXPECT_TRUE(hud.movesLabel()->isVisible() && hud.movesCaptionLabel()->isVisible());
  EXPECT_EQ(hud.movesLabel()->getString(), " 20");
  EXPECT_TRUE(hud.bossHealthLabel()->isVisible());
  EXPECT_EQ(hud.bossHealthLabel()->getString(), "100");
  EXPECT_EQ(hud.bossHealthFrame()->getOpacity(), 255);

  // The counts change on the stage; the HUD shows them when asked, and a bonus rolling in shows its own.
  stage.points = 350;
  stage.moves = 7;
  stage.health = 3;
  hud.showScore();
  hud.showMoves();
  hud.showBossHealth();
  EXPECT_EQ(hud.scoreLabel()->getString(), "  350/500  ");
  EXPECT_EQ(hud.movesLabel()->getString(), "  7");
  EXPECT_EQ(hud.bossHealthLabel()->getString(), "38");
  hud.showScore(420);
  EXPECT_EQ(hud.scoreLabel()->getString(), "  420/500  ");
  runScene();
  advance(0.3f);
  EXPECT_FLOAT_EQ(hud.bossHealthBar()->getPercentage(), 37.5f) << "the dial turns to the health left";

  // A plain level after it: nothing of the boss, the score or the moves stays on show.
  stage = {};
  hud.showForLevel();
  for (const eng::Node* label : std::initializer_list<const eng::Node*>{
           hud.scoreLabel(), hud.scoreCaptionLabel(), hud.movesLabel(), hud.movesCaptionLabel(),
           hud.bossHealthLabel(), hud.healthCaptionLabel(), hud.completeLabel()})
    EXPECT_FALSE(label->isVisible());
  EXPECT_EQ(hud.bossHealthFrame()->getOpacity(), 0);
  EXPECT_EQ(hud.bossHealthBar()->getOpacity(), 0);
}

TEST_F(HudPart, TheCoinCounterRollsToTheBalance) {
  struct Case {
    int balance, amount;
    size_t frames;
  };
  // Fifty frames for a large amount, a coin a frame for a small one, and an amount the frames do not
  // divide ends on the balance all the same.
  for (const Case& c :
       std::vector<Case>{{0, 500, 50}, {20, -20, 20}, {3, 7, 7}, {0, 125, 63}, {130, -77, 77}}) {
    SCOPED_TRACE(std::to_string(c.balance) + " by " + std::to_string(c.amount));
    stage.balance = c.balance;
    hud.showBalance();
    ASSERT_EQ(hud.coinsLabel()->getString(), std::to_string(c.balance));
    const int counts = played("counter2.mp3");
    stage.balance += c.amount;
    hud.rollCoins(c.amount);
    const std::vector<std::string> shown = rollOut();
    EXPECT_EQ(shown.size(), c.frames);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), std::to_string(stage.balance));
    for (size_t i = 1; i < shown.size(); ++i) {
      const int step = std::stoi(shown[i]) - std::stoi(shown[i - 1]);
      EXPECT_TRUE(c.amount > 0 ? step > 0 : step < 0) << "the counter runs one way, frame " << i;
    }
    EXPECT_EQ(played("counter2.mp3") - counts, 1);
    EXPECT_EQ(hud.coinRoll().soundId, -1) << "the counting sound stopped";
  }

  // Coins that come while the counter still rolls join the roll, under the one counting sound.
  stage.balance = 0;
  hud.showBalance();
  const int counts = played("counter2.mp3");
  stage.balance = 100;
  hud.rollCoins(100);
  for (int i = 0; i < 10; ++i) hud.stepCoinCounter();
  stage.balance += 50;
  hud.rollCoins(50);
  const std::vector<std::string> shown = rollOut();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "150");
  EXPECT_EQ(played("counter2.mp3") - counts, 1);

  // Coming on screen forgets a roll cut short and stands at the balance.
  hud.rollCoins(40);
  hud.stepCoinCounter();
  stage.balance = 7;
  hud.resetCoinCounter();
  EXPECT_FALSE(hud.coinRoll().counting);
  EXPECT_EQ(hud.coinRoll().shown, 7);
  EXPECT_EQ(hud.coinRoll().soundId, -1);
}

TEST_F(HudPart, EveryMixOfGoalsStaysInsideThePlaques) {
  const eng::Rect left = hud::leftPlaque(window), right = hud::rightPlaque(window);
  for (int goals = 0; goals <= LevelHud::kGoalColors; ++goals) {
    for (int bossColors : {0, 1, 3, 5}) {
      for (bool score : {false, true}) {
        SCOPED_TRACE(std::to_string(goals) + " goals, " + std::to_string(bossColors) + " boss colours" +
                     (score ? ", score" : ""));
        stage = {};
        stage.target = score ? 99999 : 0;
        stage.limit = stage.moves = 999;
        stage.boss = bossColors > 0;
        stage.health = stage.maxHealth = 10;
        stage.goals = goals;
        stage.bossColors = bossColors;
        hud.removeGoalIcons();
        hud.showForLevel();
        for (int c = 0; c < bossColors; ++c) hud.addBossIcon(c);
        // Goal colours the boss does not use where there are enough; the crack goal last.
        for (int g = 0; g < goals; ++g) hud.addGoalIcon(g == goals - 1 && goals > 1 ? 5 : g, 99);
        hud.layOut();

        std::vector<layout::Piece> pieces;
        auto add = [&](const char* name, const eng::Node* node, const eng::Rect& plaque) {
          if (!node->isVisible() || node->getOpacity() == 0) return;
          pieces.push_back({name, box(node)});
          EXPECT_TRUE(layout::inside(pieces.back().box, plaque))
              << name << " " << layout::describe(box(node));
        };
        add("score caption", hud.scoreCaptionLabel(), left);
        add("score", hud.scoreLabel(), left);
        add("health dial", hud.bossHealthFrame(), left);
        add("moves caption", hud.movesCaptionLabel(), right);
        add("moves", hud.movesLabel(), right);
        size_t icons = 0, counters = 0;
        for (const eng::Node* child : parent->getChildren()) {
          const int tag = child->getTag();
          if (tag >= level::kGoalFrameTag && tag < level::kGoalFrameTag + LevelHud::kGoalColors) {
            add("icon", child, left);
            ++icons;
          }
          if (tag >= level::kGoalCounterTag && tag < level::kGoalCounterTag + LevelHud::kGoalColors) {
            add("goal counter", child, left);
            ++counters;
          }
        }
        // A boss colour and a goal of the same colour share their tag; the pieces are all there.
        EXPECT_EQ(icons, size_t(bossColors + goals));
        EXPECT_EQ(counters, size_t(goals));
        for (size_t i = 0; i < pieces.size(); ++i) {
          for (size_t j = i + 1; j < pieces.size(); ++j) {
            EXPECT_FALSE(layout::overlap(pieces[i].box, pieces[j].box))
                << pieces[i].name << " " << layout::describe(pieces[i].box) << " overlaps " << pieces[j].name
                << " " << layout::describe(pieces[j].box);
          }
        }
      }
    }
  }
}

}  // namespace
