/*
 * Sends touches through the director's dispatcher and checks which delegates hear of them, in what
 * order, and what changes when delegates come or go in the middle of a dispatch. Recorder objects
 * append "name:phase:id" strings to the fixture's journal, so comparing that one vector checks the
 * calls and their order together. Most tests use handleTouchAt, whose location arrives unchanged;
 * the pixel test uses handleTouch, which converts first. The last test leaves the recorders aside
 * and follows a layer's own registration.
 */
#include "EngineTestSupport.h"

namespace eng::test {
namespace {

// A handler that records every call it gets and answers "began" as told.
class Recorder : public TouchDelegate {
 public:
  Recorder(std::string name, std::vector<std::string>* journal, bool claims = true)
      : name_(std::move(name)), journal_(journal), claims_(claims) {}
  // The entry is written before the hook runs, so a hook that changes the dispatcher cannot
  // disturb the record of this call.
  bool touchBegan(Touch* t) override {
    note("began", t);
    if (onBegan) onBegan();
    return claims_;
  }
  void touchMoved(Touch* t) override { note("moved", t); }
  void touchEnded(Touch* t) override {
    note("ended", t);
    if (onEnded) onEnded();
  }
  void touchCancelled(Touch* t) override { note("cancelled", t); }
  // Optional; an empty function is skipped. Tests use them to alter the dispatcher from inside a
  // dispatch.
  std::function<void()> onBegan, onEnded;
  // Location at the latest call. The journal strings carry no position, so coordinate checks read
  // this.
  Vec2 last;

 private:
  void note(const char* phase, Touch* t) {
    last = t->getLocation();
    journal_->push_back(name_ + ":" + phase + ":" + std::to_string(t->getId()));
  }
  std::string name_;
  // Not owned; the vector has to outlive the recorder.
  std::vector<std::string>* journal_;
  bool claims_;
};

class TouchDispatcherTest : public EngineTest {
 protected:
  TouchDispatcher& touches() { return director().getTouchDispatcher(); }
  void tap(int id, Vec2 at = {10, 10}) {
    touches().handleTouchAt(TouchPhase::Began, id, at);
    touches().handleTouchAt(TouchPhase::Ended, id, at);
  }
  std::vector<std::string> journal;
};

TEST_F(TouchDispatcherTest, BeganGoesByPriorityLowerFirstAndStableAmongEquals) {
  // Nobody claims, so the touch is offered to all four and the journal shows the full order. The
  // two at priority 0 keep the order they were added in, while -5 leads although it was added
  // last. Without a claimant the Ended half of the tap leaves no entry.
  Recorder late("late", &journal, false), first("first", &journal, false), second("second", &journal, false),
      third("third", &journal, false);
  touches().addTargetedDelegate(&late, 10, true);
  touches().addTargetedDelegate(&second, 0, true);
  touches().addTargetedDelegate(&third, 0, true);
  touches().addTargetedDelegate(&first, -5, true);
  tap(1);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"first:began:1", "second:began:1", "third:began:1", "late:began:1"}));
}

// Only the first delegate varies; the second one claims and swallows in each case.
struct ClaimCase {
  bool firstClaims, firstSwallows;
  std::vector<std::string> expected;
};

class ClaimTest : public TouchDispatcherTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTest, OnlyClaimantsGetLaterPhasesAndSwallowingHidesTheTouch) {
  Recorder a("a", &journal, GetParam().firstClaims), b("b", &journal, true);
  touches().addTargetedDelegate(&a, 0, GetParam().firstSwallows);
  touches().addTargetedDelegate(&b, 1, true);
  touches().handleTouchAt(TouchPhase::Began, 3, {1, 1});
  touches().handleTouchAt(TouchPhase::Moved, 3, {2, 2});
  touches().handleTouchAt(TouchPhase::Ended, 3, {3, 3});
  EXPECT_EQ(journal, GetParam().expected);
}

// Claiming with swallowing hides the touch from b. Claiming without it lets both follow, a before
// b in each phase. A delegate that declines cannot swallow, so in the last case b gets the rest
// alone.
INSTANTIATE_TEST_SUITE_P(
    Claims, ClaimTest,
    ::testing::Values(
        ClaimCase{true, true, {"a:began:3", "a:moved:3", "a:ended:3"}},
        ClaimCase{
            true, false, {"a:began:3", "b:began:3", "a:moved:3", "b:moved:3", "a:ended:3", "b:ended:3"}},
        ClaimCase{false, true, {"a:began:3", "b:began:3", "b:moved:3", "b:ended:3"}}));

TEST_F(TouchDispatcherTest, TouchIdsKeepTheirOwnClaimants) {
  Recorder a("a", &journal), b("b", &journal);
  touches().addTargetedDelegate(&a, 0, true);
  touches().handleTouchAt(TouchPhase::Began, 1, {0, 0});
  touches().removeDelegate(&a);
  touches().addTargetedDelegate(&b, 0, true);
  touches().addTargetedDelegate(&a, 1, true);
  // b now stands ahead of a and swallows, so touch 2 goes to b alone while touch 1 is still down.
  touches().handleTouchAt(TouchPhase::Began, 2, {0, 0});
  touches().handleTouchAt(TouchPhase::Ended, 2, {5, 6});
  touches().handleTouchAt(TouchPhase::Ended, 1, {0, 0});
  // The removed claimant of touch 1 was re-added fresh: it no longer owns touch 1.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:began:1", "b:began:2", "b:ended:2"}));
  EXPECT_EQ(b.last, Vec2(5, 6));
}

TEST_F(TouchDispatcherTest, ChangesDuringDispatchTakeEffectAfterIt) {
  Recorder a("a", &journal, false), b("b", &journal, false), added("added", &journal, false);
  // Runs while touch 1 is being offered. b, next in line, must not be called any more, and added,
  // whose -100 puts it ahead of a, has to wait for the next touch.
  a.onBegan = [&] {
    touches().removeDelegate(&b);
    touches().addTargetedDelegate(&added, -100, true);
  };
  touches().addTargetedDelegate(&a, 0, true);
  touches().addTargetedDelegate(&b, 1, true);
  touches().handleTouchAt(TouchPhase::Began, 1, {0, 0});
  EXPECT_EQ(journal, std::vector<std::string>{"a:began:1"});
  EXPECT_FALSE(touches().hasDelegate(&b));
  EXPECT_TRUE(touches().hasDelegate(&added));
  // Otherwise the second touch would repeat the removal and the adding.
  a.onBegan = nullptr;
  touches().handleTouchAt(TouchPhase::Began, 2, {0, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"a:began:1", "added:began:2", "a:began:2"}));
}

TEST_F(TouchDispatcherTest, SwallowingClaimantThatRemovesItselfStillStopsTheTouch) {
  Recorder closer("closer", &journal), below("below", &journal);
  // closer is gone from the list before its touchBegan returns true. The claim must still swallow
  // touch 1, so below sees nothing of it, and closer itself gets no Ended.
  closer.onBegan = [&] { touches().removeDelegate(&closer); };
  touches().addTargetedDelegate(&closer, 0, true);
  touches().addTargetedDelegate(&below, 1, true);
  tap(1);
  EXPECT_EQ(journal, std::vector<std::string>{"closer:began:1"});
  EXPECT_FALSE(touches().hasDelegate(&closer));
  tap(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"closer:began:1", "below:began:2", "below:ended:2"}));
}

TEST_F(TouchDispatcherTest, ClaimantRemovedOrDestroyedMidTouchGetsNothingMore) {
  auto doomed = std::make_unique<Recorder>("doomed", &journal);
  Recorder remover("remover", &journal);
  // remover does not swallow, so both claim touch 1, and remover hears Ended first. Its hook
  // destroys doomed before doomed's turn, without calling removeDelegate: destruction alone has to
  // take a delegate out.
  remover.onEnded = [&] { doomed.reset(); };
  touches().addTargetedDelegate(&remover, 0, false);
  touches().addTargetedDelegate(doomed.get(), 1, true);
  touches().handleTouchAt(TouchPhase::Began, 1, {0, 0});
  touches().handleTouchAt(TouchPhase::Ended, 1, {0, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"remover:began:1", "doomed:began:1", "remover:ended:1"}));
  touches().handleTouchAt(TouchPhase::Began, 2, {0, 0});
  EXPECT_EQ(journal.back(), "remover:began:2");
}

TEST_F(TouchDispatcherTest, ViewPixelsAreConvertedToDesignUnits) {
  // One pixel is two design units on both axes. View y runs down and design y runs up, so pixel
  // (160, 120) becomes x = 160 * 2 = 320 and y = (480 - 120) * 2 = 720.
  director().setFrameSize({320, 480});
  director().setDesignResolutionSize({640, 960}, ResolutionPolicy::ShowAll);
  Recorder r("r", &journal);
  touches().addTargetedDelegate(&r, 0, true);
  touches().handleTouch(TouchPhase::Began, 0, {0, 480});
  EXPECT_EQ(r.last, Vec2(0, 0));
  touches().handleTouch(TouchPhase::Moved, 0, {160, 120});
  EXPECT_EQ(r.last, Vec2(320, 720));
}

TEST_F(TouchDispatcherTest, LayerRegistersOnlyWhileRunningAndEnabled) {
  struct TapLayer : Layer {
    bool touchBegan(Touch*) override { return ++taps, true; }
    int taps = 0;
  };
  auto* layer = new TapLayer();
  layer->autorelease();
  // Outside a running scene this only sets the wish; the registration comes with addChild below.
  layer->setTouchEnabled(true);
  EXPECT_FALSE(touches().hasDelegate(layer));
  Scene* scene = runningScene();
  scene->addChild(layer);
  EXPECT_TRUE(touches().hasDelegate(layer));
  tap(1);
  EXPECT_EQ(layer->taps, 1);
  layer->setTouchEnabled(false);
  tap(2);
  EXPECT_EQ(layer->taps, 1);
  // Enabled again first, so that leaving the scene, not the flag, is what ends the registration.
  layer->setTouchEnabled(true);
  scene->removeChild(layer);
  EXPECT_FALSE(touches().hasDelegate(layer));
}

}  // namespace
}  // namespace eng::test
