// What a player sees besides the sounds: the cascade bonus rising at each wave, the shake of a refused drop
// and the columns that refused it.
#include "board/lift_scenario.h"
#include "engine/Layer.h"

namespace {

using FeedbackTest = BoardScenarioTest;

std::vector<eng::BitmapLabel*> bonusMarks(const eng::Node* layer) {
  std::vector<eng::BitmapLabel*> marks;
  for (eng::Node* child : layer->getChildren()) {
    auto* label = dynamic_cast<eng::BitmapLabel*>(child);
    if (label && label->getString() == "+110") marks.push_back(label);
  }
  return marks;
}

TEST_F(FeedbackTest, EachCascadeWaveShowsItsBonusRisingThenGone) {
  // Four blues break; the reds that move up beside column 0's reds make the one cascade wave.
  openColumns({"4 4 1 1", "3 2 2 5 1 1", "5 5 2", "", "", "", "", "2"});
  tap(7);
  tap(2);
  std::vector<eng::BitmapLabel*> marks;
  for (float t = 0; t < 3 && marks.empty(); t += 1.0f / 60) {
    step(1.0f / 60);
    marks = bonusMarks(layer);
  }
  ASSERT_EQ(marks.size(), 1u);
  eng::BitmapLabel* mark = marks.front();
  EXPECT_EQ(layer->flow().score(), 40 + 110) << "the mark comes with the bonus";
  const eng::Vec2 start = mark->getPosition();
  EXPECT_GE(start.x - mark->getContentSize().width / 2, layer->board().boardLeftX()) << "inside the board";

  // Paused with the board, it waits.
  layer->pauseOrResumeActions(true);
  advance(0.3f);
  EXPECT_EQ(mark->getPosition(), start);
  layer->pauseOrResumeActions(false);

  advance(0.3f);
  EXPECT_GT(mark->getPosition().y, start.y);
  EXPECT_GT(mark->getOpacity(), 0);
  advance(1.5f);
  EXPECT_TRUE(bonusMarks(layer).empty());
  EXPECT_EQ(layer->flow().score(), 40 + 110 + 40) << "one wave, one mark";
}

TEST_F(FeedbackTest, ARefusedDropShakesTheLiftedGroupAndPutsItBack) {
  // Column 3 holds 13 bricks: the two blues lifted from column 4 cannot pass it.
  openColumns({"", "", "", "1 2 3 4 5 1 2 3 4 5 1 2 3", "3 2 2"});
  tap(4);
  advance(0.5f);
  ASSERT_EQ(layer->board().tapBricks().size(), 2u);
  eng::Node* group = layer->board().tapNode();
  const eng::Vec2 groupAt = group->getPosition();
  std::vector<eng::Vec2> places;
  for (eng::Node* piece : group->getChildren()) places.push_back(piece->getPosition());

  auto offsets = [&] {
    float most = 0;
    for (size_t i = 0; i < places.size(); ++i)
      most = std::max(most, std::abs(group->getChildren()[i]->getPosition().x - places[i].x));
    return most;
  };

  tap(2);
  EXPECT_EQ(played("wrong.mp3"), 1);
  ASSERT_EQ(layer->board().tapNode(), group) << "the group stays lifted";
  float widest = 0;
  for (int i = 0; i < 12; ++i) {
    step(1.0f / 60);
    widest = std::max(widest, offsets());
  }
  EXPECT_GT(widest, 3) << "it visibly shakes";
  advance(0.5f);
  EXPECT_EQ(offsets(), 0) << "every brick and glow back in its place";
  EXPECT_EQ(group->getPosition(), groupAt);

  // A drop in the middle of a shake takes the bricks along in their places.
  tap(2);
  advance(0.05f);
  ASSERT_GT(offsets(), 0);
  tap(5);
  EXPECT_EQ(layer->board().tapNode(), nullptr);
  EXPECT_EQ(offsets(), 0);
}

// The red glasses over the columns that refused a travel, left to right.
std::vector<eng::LayerColor*> refusalGlasses(const eng::Node* layer) {
  std::vector<eng::LayerColor*> glasses;
  for (eng::Node* child : layer->getChildren()) {
    auto* glass = dynamic_cast<eng::LayerColor*>(child);
    if (glass && child->getTag() == LevelEditor::kRefusalTag) glasses.push_back(glass);
  }
  return glasses;
}

TEST_F(FeedbackTest, ARefusedTravelFlashesTheColumnsInItsWayAndTheGroup) {
  // Columns 2 and 3 hold 13 bricks: the two blues lifted from column 4 pass neither on their way to 1.
  const std::string thirteen = "1 2 3 4 5 1 2 3 4 5 1 2 3";
  openColumns({"", "", thirteen, thirteen, "3 2 2"});
  tap(4);
  advance(0.5f);
  ASSERT_EQ(layer->board().tapBricks().size(), 2u);
  EXPECT_TRUE(refusalGlasses(layer).empty());

  tap(1);
  ASSERT_NE(layer->board().tapNode(), nullptr) << "the group stays lifted";
  const std::vector<eng::LayerColor*> glasses = refusalGlasses(layer);
  ASSERT_EQ(glasses.size(), 2u) << "one glass on each full column in the way";
  std::vector<eng::Vec2> places;
  for (size_t i = 0; i < glasses.size(); ++i) {
    const float left = layer->board().boardLeftX() + 80.0f * float(2 + i);
    places.push_back(glasses[i]->getPosition());
    EXPECT_FLOAT_EQ(places[i].x, left) << "over column " << 2 + i;
    EXPECT_FLOAT_EQ(glasses[i]->getContentSize().height, 13 * LevelEditor::kRowHeight);
    // It covers the column's bricks, top to foot.
    const eng::Sprite* foot = layer->board().columns()[2 + i].back()->sprite;
    const eng::Vec2 footAt = foot->getParent()->convertToWorldSpace(foot->getPosition());
    EXPECT_LT(places[i].y, footAt.y);
    EXPECT_GT(places[i].y + glasses[i]->getContentSize().height, footAt.y);
  }
  for (eng::Node* piece : layer->board().tapNode()->getChildren())
    EXPECT_NE(piece->getActionByTag(LevelEditor::kRefusalTag), nullptr) << "each piece of the group blinks";

  // The glasses blink red and swing, then go; the bricks are white again.
  eng::Node* group = layer->board().tapNode();
  uint8_t brightest = 0, leastGreen = 255;
  float widest = 0;
  for (int i = 0; i < 20; ++i) {
    step(1.0f / 60);
    brightest = std::max(brightest, glasses[0]->getOpacity());
    widest = std::max(widest, std::abs(glasses[0]->getPosition().x - places[0].x));
    leastGreen = std::min(leastGreen, group->getChildren().front()->getColor().g);
  }
  EXPECT_GT(brightest, 100) << "the column flashes";
  EXPECT_GT(widest, 2) << "and shakes";
  EXPECT_LT(leastGreen, 150) << "the group blinks red";
  advance(0.6f);
  EXPECT_TRUE(refusalGlasses(layer).empty());
  for (eng::Node* piece : group->getChildren()) EXPECT_EQ(piece->getColor(), (eng::Color3B{255, 255, 255}));
}

}  // namespace
