/*
 * Checks how Map animates a window in and out and how it picks the pitch and loudness of its
 * sounds. The window tests call openWindow or closeWindow on a small tree of widgets, advance time
 * with run, and read scale and opacity from the nodes and sounds from the recording backend. The
 * pitch tests call playEffectAfterDelay directly. The rising pitch is kept between calls, so both
 * fixtures' tests first reset it with a null name.
 */
#include "WidgetTestScene.h"
#include "engine/Files.h"
#include "map/Map.h"
#include "widgets/LabelTTF.h"
#include "widgets/TouchableSprite.h"

namespace {

// A window panel holding a picture with a child of its own, a multi-line label and a button with a lit
// picture.
class WindowAnimationTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    eng::Files::instance().setSearchPaths({std::string(QV_FIXTURE_DIR) + "/widgets"});
    window = TouchableSprite::createWithFrame("button.png", 0, 0, 0, true, true, 1, false);
    picture = eng::Sprite::createWithSpriteFrameName("button.png");
    inner = eng::Sprite::createWithSpriteFrameName("button.png");
    picture->addChild(inner);
    label = LabelTTF::create("A\nB", "line50.fnt", 48, 1.0f);
    button = TouchableSprite::createWithFrame("button.png", 0, 0, 0, true, true, 0, true);
    button->setLitTexture("button_lit.png");
    window->addChild(picture);
    window->addChild(label);
    window->addChild(button);
    scene->addChild(window);
    Map::playEffectAfterDelay(nullptr);
  }
  // Covers a grandchild and both label lines, since a fade has to reach nodes below the window's
  // direct children. The lit overlay is left out: it must stay at 0 when the rest goes to 255.
  std::vector<const eng::Node*> parts() const {
    return {picture, inner, label->line(1), label->line(2), button};
  }

  TouchableSprite* window = nullptr;
  eng::Sprite* picture = nullptr;
  eng::Sprite* inner = nullptr;
  LabelTTF* label = nullptr;
  TouchableSprite* button = nullptr;
};

TEST_F(WindowAnimationTest, FlyInWhooshesAfterADelayAndSettlesAtFullSize) {
  eng::setRandomSource(eng::RandomStream::Effects, [] { return 1399u; });
  Map::openWindow(window);
  EXPECT_FLOAT_EQ(window->getScale(), 3.0f);
  EXPECT_EQ(window->getOpacity(), 0);
  // run rounds up to whole frames: 8 frames end at 0.133 s with no sound yet, and 3 more reach
  // 0.183 s, by which time it has played.
  run(0.13f);
  EXPECT_TRUE(audio->effects.empty());
  run(0.05f);
  ASSERT_EQ(audio->effects.size(), 1u);
  EXPECT_EQ(audio->effects[0].file, "fly_in1.mp3");
  // 1399 mod 600 = 199: a float division gives 1.199.
  EXPECT_NEAR(audio->effects[0].pitch, 1.199f, 1e-5);
  EXPECT_FLOAT_EQ(audio->effects[0].gain, 0.5f);
  run(0.3f);
  // The scale dips below full size, to about 0.9 at 0.48 s, before it settles at 1.
  EXPECT_NEAR(window->getScale(), 0.9f, 0.02f);
  run(0.2f);
  EXPECT_FLOAT_EQ(window->getScale(), 1.0f);
  EXPECT_EQ(window->getOpacity(), 255);
  for (const eng::Node* part : parts()) EXPECT_EQ(part->getOpacity(), 255);
  EXPECT_EQ(button->litOverlay()->getOpacity(), 0);
  EXPECT_EQ(label->line(1)->getBlendFunc(), (eng::BlendFunc{eng::BF_ONE, eng::BF_ONE_MINUS_SRC_ALPHA}));
}

TEST_F(WindowAnimationTest, FlyOutLeavesTheWindowTransparentAtThreeTimesItsSize) {
  Map::openWindow(window);
  run(1.0f);
  // Drops the opening whoosh so the count below belongs to the closing one.
  audio->effects.clear();
  Map::closeWindow(window);
  run(0.7f);
  ASSERT_EQ(audio->effects.size(), 1u);
  EXPECT_EQ(audio->effects[0].file, "fly_in1.mp3");
  EXPECT_FLOAT_EQ(window->getScale(), 3.0f);
  EXPECT_EQ(window->getOpacity(), 0);
  // Closing leaves the window in the scene, so the same object can be opened again below.
  EXPECT_EQ(window->getParent(), scene);
  for (const eng::Node* part : parts()) EXPECT_EQ(part->getOpacity(), 0);

  Map::openWindow(window);
  run(1.0f);
  EXPECT_FLOAT_EQ(window->getScale(), 1.0f);
  for (const eng::Node* part : parts()) EXPECT_EQ(part->getOpacity(), 255);
}

TEST_F(WindowAnimationTest, NoWindowDoesNothing) {
  Map::openWindow(nullptr);
  Map::closeWindow(nullptr);
  // Longer than the delay before the whoosh, so a sound that had been scheduled would be recorded
  // by now.
  run(0.5f);
  EXPECT_TRUE(audio->effects.empty());
}

struct PitchCase {
  const char* name;
  // A null entry plays nothing and resets the pitch, so plays may be longer than pitches and
  // gains.
  std::vector<const char*> plays;
  std::vector<float> pitches;
  std::vector<float> gains;
};

class MapEffectPitchTest : public WidgetTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(MapEffectPitchTest, FollowsTheMapsPitchTable) {
  eng::setRandomSource(eng::RandomStream::Effects, [] { return 599u; });
  Map::playEffectAfterDelay(nullptr);
  for (const char* name : GetParam().plays) Map::playEffectAfterDelay(name);
  ASSERT_EQ(audio->effects.size(), GetParam().pitches.size());
  for (size_t i = 0; i < audio->effects.size(); ++i) {
    EXPECT_NEAR(audio->effects[i].pitch, GetParam().pitches[i], 1e-5) << i;
    EXPECT_FLOAT_EQ(audio->effects[i].gain, GetParam().gains[i]) << i;
    EXPECT_FLOAT_EQ(audio->effects[i].pan, 0.0f);
    EXPECT_FALSE(audio->effects[i].loop);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, MapEffectPitchTest,
    ::testing::Values(PitchCase{"RedDotsRise",
                                {"red_dot.mp3", "red_dot.mp3", "big_star1.mp3"},
                                {1.0f, 1.1f, 1.2f},
                                {1, 1, 1}},
                      PitchCase{"ResetStartsAgain",
                                {"big_star2.mp3", "big_star2.mp3", nullptr, "red_dot.mp3"},
                                {1.0f, 1.1f, 1.0f},
                                {1, 1, 1}},
                      PitchCase{"WhooshIsRandomAndQuiet", {"fly_in2.mp3"}, {1.599f}, {0.5f}},
                      // The map has no rule for stars or glass; those belong to the level's table.
                      PitchCase{"OthersPlayPlain", {"star.mp3", "glass_tap1.mp3"}, {1.0f, 1.0f}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
