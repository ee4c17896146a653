// What a player sees besides the sounds: the cascade bonus rising at each wave, the shake of a refused drop.
#include "board/lift_scenario.h"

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
  EXPECT_EQ(layer->score, 40 + 110) << "the mark comes with the bonus";
  const eng::Vec2 start = mark->getPosition();
  EXPECT_GE(start.x - mark->getContentSize().width / 2, layer->boardLeftX) << "inside the board";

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
  EXPECT_EQ(layer->score, 40 + 110 + 40) << "one wave, one mark";
}

TEST_F(FeedbackTest, ARefusedDropShakesTheLiftedGroupAndPutsItBack) {
  // Column 3 holds 13 bricks: the two blues lifted from column 4 cannot pass it.
  openColumns({"", "", "", "1 2 3 4 5 1 2 3 4 5 1 2 3", "3 2 2"});
  tap(4);
  advance(0.5f);
  ASSERT_EQ(layer->tapBricks.size(), 2u);
  eng::Node* group = layer->tapNode;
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
  ASSERT_EQ(layer->tapNode, group) << "the group stays lifted";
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
  EXPECT_EQ(layer->tapNode, nullptr);
  EXPECT_EQ(offsets(), 0);
}

}  // namespace
