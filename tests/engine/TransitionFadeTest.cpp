/*
 * Steps a fade from one scene to another and checks what is drawn, which scene is running and when
 * the scenes enter and exit. The two scenes hold layers of different colours, so the first batch
 * drawn tells which one lies under the cover. Journal scenes write their lifecycle calls into a
 * shared vector. Tests hand a TransitionFade to replaceScene and then advance time with step,
 * which also puts the requested change into effect.
 */
#include "EngineTestSupport.h"
#include "RecordingRenderer.h"

namespace eng::test {
namespace {

class TransitionFadeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    director().runWithScene(JournalScene::create("old", &journal));
    auto* marker = LayerColor::create({1, 2, 3, 255}, 10, 10);
    director().getRunningScene()->addChild(marker);
    incoming = JournalScene::create("new", &journal);
    incoming->addChild(LayerColor::create({9, 8, 7, 255}, 10, 10));
    // Drops what starting the old scene wrote, so tests see only what the transition causes.
    journal.clear();
  }
  // The colour of the first batch drawn: which scene is showing under the cover.
  Color4B firstColour() {
    director().drawScene(renderer);
    return renderer.batches.empty() ? Color4B{} : renderer.batches.front().front().color;
  }
  std::vector<std::string> journal;
  Scene* incoming = nullptr;
  RecordingRenderer renderer;
};

TEST_F(TransitionFadeTest, CoversTheOldSceneThenUncoversTheNewOneAndSwapsAtTheEnd) {
  auto* fade = TransitionFade::create(0.4f, incoming, {255, 255, 255});
  director().replaceScene(fade);
  // Half of the 0.4 s covers the old scene and half uncovers the new one. At 0.1 s the cover is
  // halfway: 255 * 0.5 = 127.5, rounded to 128.
  step(0.1f);
  EXPECT_EQ(director().getRunningScene(), fade);
  EXPECT_EQ(fade->getCoverOpacity(), 128);
  EXPECT_EQ(firstColour(), (Color4B{1, 2, 3, 255}));
  // The cover is the last batch, on top of the scene.
  EXPECT_EQ(renderer.batches.back().front().color, (Color4B{255, 255, 255, 128}));
  // At 0.2 s the cover is opaque and hides the change of scene beneath it.
  step(0.1f);
  EXPECT_EQ(fade->getCoverOpacity(), 255);
  step(0.1f);
  EXPECT_EQ(fade->getCoverOpacity(), 128);
  EXPECT_EQ(firstColour(), (Color4B{9, 8, 7, 255}));
  EXPECT_TRUE(journal.empty());  // nothing has entered or exited yet
  // The 0.4 s are up. The old scene is torn down completely before the new one enters.
  step(0.1f);
  EXPECT_EQ(director().getRunningScene(), incoming);
  EXPECT_EQ(journal, (std::vector<std::string>{"old:exit", "old:cleanup", "old:destroyed", "new:enter",
                                               "new:enterDone"}));
  director().drawScene(renderer);
  EXPECT_EQ(renderer.batches.size(), 1u);  // the cover is gone
}

TEST_F(TransitionFadeTest, ReplacingDuringAFadeFinishesItCleanly) {
  director().replaceScene(TransitionFade::create(1.0f, incoming));
  step(0.1f);
  Scene* third = JournalScene::create("third", &journal);
  director().replaceScene(TransitionFade::create(0.2f, third));
  // The first fade is cut off at 0.1 s of 1.0 s, yet its handover still has to happen: incoming
  // enters properly and becomes the outgoing scene of the second fade.
  step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"old:exit", "old:cleanup", "old:destroyed", "new:enter",
                                               "new:enterDone"}));
  journal.clear();
  step(0.1f);
  EXPECT_EQ(director().getRunningScene(), third);
  EXPECT_EQ(journal, (std::vector<std::string>{"new:exit", "new:cleanup", "new:destroyed", "third:enter",
                                               "third:enterDone"}));
}

TEST_F(TransitionFadeTest, NoSceneTakesTouchesWhileTheFadeRuns) {
  // Registered with the dispatcher directly and not through a layer, so no scene change
  // unregisters it. Its silence during the fade must come from the dispatcher.
  struct Tapper : TouchDelegate {
    std::vector<std::string>* journal;
    explicit Tapper(std::vector<std::string>* j) : journal(j) {}
    bool touchBegan(Touch*) override { return journal->push_back("began"), true; }
    void touchEnded(Touch*) override { journal->push_back("ended"); }
    void touchCancelled(Touch*) override { journal->push_back("cancelled"); }
  };
  std::vector<std::string> taps;
  Tapper tapper(&taps);
  TouchDispatcher& touches = director().getTouchDispatcher();
  touches.addTargetedDelegate(&tapper, 0, true);
  touches.handleTouchAt(TouchPhase::Began, 1, {5, 5});  // held while the fade starts
  director().replaceScene(TransitionFade::create(0.4f, incoming));
  // The held touch is cancelled, so its claimant is not left waiting for an end that will not
  // come.
  step(0.1f);
  EXPECT_EQ(taps, (std::vector<std::string>{"began", "cancelled"}));
  for (float seconds : {0.1f, 0.15f}) {  // the first half, then the second, when only the new scene shows
    step(seconds);
    touches.handleTouchAt(TouchPhase::Began, 2, {5, 5});
    touches.handleTouchAt(TouchPhase::Ended, 2, {5, 5});
  }
  // The late end of the cancelled touch is dropped as well.
  touches.handleTouchAt(TouchPhase::Ended, 1, {5, 5});
  EXPECT_EQ(taps.size(), 2u);
  // 0.45 s in total is past the end of the fade, and touches flow again.
  step(0.1f);
  ASSERT_EQ(director().getRunningScene(), incoming);
  touches.handleTouchAt(TouchPhase::Began, 3, {5, 5});
  touches.handleTouchAt(TouchPhase::Ended, 3, {5, 5});
  EXPECT_EQ(taps, (std::vector<std::string>{"began", "cancelled", "began", "ended"}));
  touches.removeDelegate(&tapper);
}

TEST_F(TransitionFadeTest, EndingDuringAFadeExitsTheOldSceneAndNeverEntersTheNew) {
  director().replaceScene(TransitionFade::create(1.0f, incoming));
  step(0.1f);
  director().end();
  step(0.1f);
  // The new scene had not entered, so it gets no exit or cleanup, only its destruction.
  EXPECT_EQ(journal, (std::vector<std::string>{"old:exit", "old:cleanup", "old:destroyed", "new:destroyed"}));
  // The fade had stopped touch dispatching; ending early must turn it on again.
  EXPECT_TRUE(director().getTouchDispatcher().isDispatchingEvents());
}

}  // namespace
}  // namespace eng::test
