/*
 * Checks how the director fits the design area into a view, what time it hands to the scene, and
 * when scenes enter, leave and are drawn. The viewport tests set a frame size and a design size,
 * then convert points between the two. The scene tests let journal scenes write down their
 * life-cycle calls and compare the whole list, so order matters. A replacement waits for the next
 * step, and a scene the director has let go is destroyed once the pool drains in a step.
 */
#include "EngineTestSupport.h"

namespace eng::test {
namespace {

class DirectorTest : public EngineTest {
 protected:
  std::vector<std::string> journal;  // outlives the scenes the fixture's reset lets go
};

struct ViewportCase {
  Size frame;
  Rect expectedViewport;
  float expectedScale;
};

class ShowAllTest : public DirectorTest, public ::testing::WithParamInterface<ViewportCase> {};

// The smaller of the two ratios wins, so the whole design area stays visible. For 1080 x 1920 they
// are 1.6875 and 2; the area becomes 1080 x 1620, and the 300 pixels left over are split into bars
// of 150.
TEST_P(ShowAllTest, ScalesUniformlyAndCentresWithBars) {
  director().setFrameSize(GetParam().frame);
  director().setDesignResolutionSize({640, 960}, ResolutionPolicy::ShowAll);
  EXPECT_TRUE(director().hasView());
  EXPECT_FLOAT_EQ(director().getContentScale(), GetParam().expectedScale);
  EXPECT_EQ(director().getViewportInPixels(), GetParam().expectedViewport);
  EXPECT_EQ(director().getWinSize(), Size(640, 960));
  // Corners of the design area land on the viewport's corners (view y runs down).
  const Rect vp = GetParam().expectedViewport;
  // Design y runs up while view y runs down, so the design origin belongs to the viewport's
  // largest y.
  EXPECT_EQ(director().convertDesignToView({0, 0}), Vec2(vp.minX(), vp.maxY()));
  EXPECT_EQ(director().convertViewToDesign({vp.maxX(), vp.minY()}), Vec2(640, 960));
}

INSTANTIATE_TEST_SUITE_P(Frames, ShowAllTest,
                         ::testing::Values(ViewportCase{{640, 960}, {0, 0, 640, 960}, 1},
                                           ViewportCase{{320, 480}, {0, 0, 320, 480}, 0.5f},
                                           // taller phone: bars above and below
                                           ViewportCase{{1080, 1920}, {0, 150, 1080, 1620}, 1.6875f},
                                           // landscape window: bars left and right
                                           ViewportCase{{1280, 720}, {400, 0, 480, 720}, 0.75f}));

TEST_F(DirectorTest, ViewAndDesignConversionsRoundTrip) {
  director().setFrameSize({1080, 1920});
  director().setDesignResolutionSize({640, 960}, ResolutionPolicy::ShowAll);
  for (Vec2 p : {Vec2(0, 0), Vec2(320, 480), Vec2(12.5f, 900)}) {
    const Vec2 back = director().convertViewToDesign(director().convertDesignToView(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
}

TEST_F(DirectorTest, StepIsCappedAndTheFirstStepAfterARestartCountsZero) {
  runningScene();
  std::vector<float> seen;
  director().getRunningScene()->schedule("dt", [&](float dt) { seen.push_back(dt); });
  step(0.5f);
  step(0.02f);
  director().stopAnimation();
  step(0.02f);  // not animating: nothing happens
  director().startAnimation();
  // The restart makes this step count zero however long it is, and the negative one after it is
  // also seen as zero, so time never runs backwards.
  step(3.0f);  // the time spent stopped does not count
  step(-1.0f);
  step(0.03f);
  EXPECT_EQ(seen, (std::vector<float>{Director::kMaxStep, 0.02f, 0, 0, 0.03f}));
  // The total adds up the capped values the scene saw, 0.1 + 0.02 + 0.03, and not the times asked
  // for.
  EXPECT_NEAR(director().getTotalTime(), 0.15, 1e-6);
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheNextStep) {
  director().runWithScene(JournalScene::create("a", &journal));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:enter", "a:enterDone"}));
  Scene* b = JournalScene::create("b", &journal);
  director().replaceScene(b);
  // The old scene keeps running until the step, so code that asks for a replacement can finish its
  // work in it.
  EXPECT_NE(director().getRunningScene(), b);
  journal.clear();
  step(0.01f);
  EXPECT_EQ(director().getRunningScene(), b);
  // The first scene was only held by the pool besides the director, so it goes at the end of the step.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a:exit", "a:cleanup", "b:enter", "b:enterDone", "a:destroyed"}));
}

TEST_F(DirectorTest, EndExitsAndReleasesTheRunningScene) {
  director().runWithScene(JournalScene::create("a", &journal));
  director().end();
  EXPECT_TRUE(director().isEnded());
  // The director lets go of the scene at once, but the destruction comes last in the journal,
  // after the step has drained the pool.
  EXPECT_EQ(director().getRunningScene(), nullptr);
  step(0.01f);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a:enter", "a:enterDone", "a:exit", "a:cleanup", "a:destroyed"}));
}

TEST_F(DirectorTest, DrawSceneSendsTheColourLayersToTheRenderer) {
  director().setFrameSize({320, 480});
  Scene* scene = runningScene();
  scene->addChild(LayerColor::create({255, 0, 0, 255}));
  auto* gradient = LayerGradient::create({0, 0, 0, 255}, {255, 255, 255, 255}, {0, -1});
  scene->addChild(gradient);
  auto* hidden = LayerColor::create({0, 0, 255, 255}, 10, 10);
  hidden->setVisible(false);
  scene->addChild(hidden);
  NullRenderer renderer;
  director().drawScene(renderer);
  EXPECT_EQ(renderer.frames, 1);
  // The hidden layer sends nothing. Each visible one is a rectangle of two triangles, with four
  // vertices and six indices, which gives 8 and 12.
  EXPECT_EQ(renderer.drawCalls, 2);
  EXPECT_EQ(renderer.vertices, 8);
  EXPECT_EQ(renderer.indicesDrawn, 12);
}

}  // namespace
}  // namespace eng::test
