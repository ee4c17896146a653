// Frame animations and progress moves, stepped through the director like every other action.
#include <vector>

#include "EngineTestSupport.h"

namespace eng::test {
namespace {

class AnimateTest : public EngineTest {
 protected:
  void TearDown() override {
    // Members outlive TearDown, so without this the frames would be let go only after the engine's
    // own tear-down.
    keep_.clear();
    EngineTest::TearDown();
  }
  void SetUp() override {
    EngineTest::SetUp();
    // Four pixels of four bytes each; every frame below shows one of them.
    texture_ = Texture::createWithPixels(4, 1, std::vector<uint8_t>(16, 255));
    for (int i = 0; i < 4; ++i) {
      frames_.push_back(SpriteFrame::create(texture_, Rect(float(i), 0, 1, 1), false, {}, {1, 1}));
      keep_.emplace_back(frames_.back());
    }
  }
  Texture* texture_ = nullptr;
  // Held here, since the pool drains at every step.
  std::vector<SpriteFrame*> frames_;
  std::vector<RefPtr<SpriteFrame>> keep_;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
  Scene* scene = runningScene();
  Sprite* sprite = Sprite::createWithSpriteFrame(frames_[3]);
  scene->addChild(sprite);
  sprite->runAction(Animate::create(Animation::create({frames_[0], frames_[1], frames_[2]}, 0.1f)));

  // (elapsed after the step, frame expected); the first step of an interval shows t = 0.
  const std::vector<std::pair<float, int>> steps = {{0.0f, 0},  {0.05f, 0}, {0.12f, 1},
                                                    {0.19f, 1}, {0.25f, 2}, {0.4f, 2}};
  float previous = 0;
  bool first = true;
  for (auto [elapsed, frame] : steps) {
    // The start step's dt does not count, so its 0.016 does not shift the later times. The last
    // step asks for 0.15 s and is cut to 0.1, which brings the true time to 0.35 s, still past the
    // 0.3 s the three frames last.
    step(first ? 0.016f : elapsed - previous);
    first = false;
    previous = elapsed;
    EXPECT_TRUE(sprite->isFrameDisplayed(frames_[frame])) << "at " << elapsed;
  }
  EXPECT_EQ(sprite->numberOfRunningActions(), 0);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameOnlyWhenAsked) {
  Scene* scene = runningScene();
  for (bool restore : {false, true}) {
    Sprite* sprite = Sprite::createWithSpriteFrame(frames_[3]);
    scene->addChild(sprite);
    Animation* animation = Animation::create({frames_[0], frames_[1]}, 0.1f);
    animation->setRestoreOriginalFrame(restore);
    sprite->runAction(Animate::create(animation));
    // One start step and 0.4 s of time, well past the two frames' 0.2 s. Frame 3, the sprite's
    // own, is not part of the animation, so seeing it again proves the restore.
    for (int i = 0; i < 5; ++i) step(0.1f);
    EXPECT_TRUE(sprite->isFrameDisplayed(restore ? frames_[3] : frames_[1])) << "restore " << restore;
  }
}

TEST_F(AnimateTest, OnANodeThatIsNoSpriteDoesNothingButFinishes) {
  Scene* scene = runningScene();
  Node* node = Node::create();
  scene->addChild(node);
  node->runAction(Animate::create(Animation::create({frames_[0]}, 0.1f)));
  // With no sprite to show frames on, the action must still run out its 0.1 s and leave the node,
  // or a sequence around it would never go on.
  for (int i = 0; i < 3; ++i) step(0.1f);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(EngineTest, ProgressToMovesThePercentageFromWhereItStands) {
  Scene* scene = runningScene();
  Texture* texture = Texture::createWithPixels(2, 2, std::vector<uint8_t>(16, 255));
  ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture));
  timer->setPercentage(20);
  scene->addChild(timer);
  timer->runAction(ProgressTo::create(1.0f, 70));
  step(0.01f);  // starts at t = 0
  EXPECT_FLOAT_EQ(timer->getPercentage(), 20);
  for (int i = 0; i < 5; ++i) step(0.1f);  // a step is capped at 0.1 s
  // Half of the second has passed: 20 + 0.5 * 50 = 45.
  EXPECT_NEAR(timer->getPercentage(), 45, 0.01);
  // One step more than the rest needs, so rounding in the summed tenths cannot leave the move
  // short of its end.
  for (int i = 0; i < 6; ++i) step(0.1f);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 70);
  EXPECT_EQ(timer->numberOfRunningActions(), 0);
}

}  // namespace
}  // namespace eng::test
