/*
 * Drives the scheduler through whole director steps and records which callbacks run, in what order
 * and with what elapsed time. The tests hang their work on a node in a running scene, then change
 * schedules between steps or from inside a callback. Changes made during a step are the delicate
 * part: a removal counts at once, while an addition waits for the next step.
 */
#include "EngineTestSupport.h"

namespace eng::test {
namespace {

class SchedulerTest : public EngineTest {
 protected:
  // The director is reset first, then given a scene. Adding the node there makes it run and keeps
  // it alive once a step has drained the pool.
  void SetUp() override {
    EngineTest::SetUp();
    node = Node::create();
    runningScene()->addChild(node);
  }
  Node* node = nullptr;
};

struct IntervalCase {
  float interval;
  std::vector<float> steps;
  std::vector<float> expectedCalls;  // the elapsed time each call received
};

class IntervalTest : public SchedulerTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalTest, CallsWithTheAccumulatedTime) {
  std::vector<float> calls;
  node->schedule(
      "tick", [&](float elapsed) { calls.push_back(elapsed); }, GetParam().interval);
  for (float dt : GetParam().steps) step(dt);
  ASSERT_EQ(calls.size(), GetParam().expectedCalls.size());
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_FLOAT_EQ(calls[i], GetParam().expectedCalls[i]) << i;
}

// In the first row five steps of 0.1 reach 0.5 and the sixth is too little for another call. In
// the second the sum is 0.44 after five steps and 0.54 after the sixth, and the call gets that
// full 0.54. Interval 0 calls on each step, even one of 0.
INSTANTIATE_TEST_SUITE_P(
    UnevenSteps, IntervalTest,
    ::testing::Values(IntervalCase{0.5f, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {0.5f}},
                      IntervalCase{0.5f, {0.09f, 0.1f, 0.1f, 0.1f, 0.05f, 0.1f, 0.03f}, {0.54f}},
                      IntervalCase{0.25f, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {0.3f, 0.3f}},
                      // elapsed resets to zero after a call: the overrun is not carried
                      IntervalCase{0.2f, {0.15f, 0.1f, 0.1f, 0.1f}, {0.2f, 0.2f}},
                      IntervalCase{0, {0.016f, 0.033f, 0}, {0.016f, 0.033f, 0}}));

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
  std::vector<std::string> order;
  struct Updater : Node {
    Updater(std::string n, std::vector<std::string>* o) : name(std::move(n)), out(o) {}
    void update(float) override { out->push_back(name); }
    std::string name;
    std::vector<std::string>* out;
  };
  std::vector<RefPtr<Node>> keep;
  for (auto [name, priority] :
       std::vector<std::pair<const char*, int>>{{"b0", 0}, {"c5", 5}, {"a-3", -3}, {"d0", 0}}) {
    auto* u = new Updater(name, &order);
    keep.emplace_back(u);
    // Gives up the reference from new, leaving the one in keep, so the node is not leaked.
    u->release();
    node->addChild(u);
    u->scheduleUpdate(priority);
  }
  step(0.01f);
  // b0 and d0 share priority 0 and keep the order they were scheduled in; lower numbers go first.
  EXPECT_EQ(order, (std::vector<std::string>{"a-3", "b0", "d0", "c5"}));
}

TEST_F(SchedulerTest, PausedTargetAccumulatesNothing) {
  int calls = 0;
  node->schedule(
      "tick", [&](float) { ++calls; }, 0.25f);
  step(0.1f);
  node->pauseSchedulerAndActions();
  for (int i = 0; i < 5; ++i) step(0.1f);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(director().getScheduler().isTargetPaused(node));
  node->resumeSchedulerAndActions();
  // Only the 0.1 from before the pause counts, so this step makes 0.2, still under 0.25, and the
  // next makes 0.3 and calls.
  step(0.1f);
  EXPECT_EQ(calls, 0);
  step(0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UnscheduledDuringTheStepIsNotCalledLaterInIt) {
  std::vector<std::string> calls;
  node->schedule("first", [&](float) {
    calls.push_back("first");
    // second is due later in this same step and must be skipped. first then removes itself while
    // its own callback is running.
    node->unschedule("second");
    node->unschedule("first");
  });
  node->schedule("second", [&](float) { calls.push_back("second"); });
  step(0.01f);
  step(0.01f);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_FALSE(node->isScheduled("first"));
  EXPECT_FALSE(node->isScheduled("second"));
}

TEST_F(SchedulerTest, ScheduledDuringTheStepFirstRunsInTheNext) {
  std::vector<std::string> calls;
  node->schedule("starter", [&](float) {
    calls.push_back("starter");
    if (!node->isScheduled("late"))
      node->schedule("late", [&](float dt) { calls.push_back("late " + std::to_string(dt)); });
  });
  step(0.5f);
  EXPECT_EQ(calls, std::vector<std::string>{"starter"});
  // A step of 0 shows that late starts from nothing: it receives 0, not the 0.5 of the step in
  // which it was scheduled.
  step(0.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"starter", "starter", "late 0.000000"}));
}

TEST_F(SchedulerTest, RemovingTheNodeWithCleanupEndsItsSchedules) {
  int calls = 0;
  // The extra reference keeps the child alive after its removal, so it can still be asked about
  // its schedule.
  RefPtr<Node> child(Node::create());
  node->addChild(child.get());
  child->schedule("tick", [&](float) { ++calls; });
  child->scheduleUpdate();
  child->removeFromParent(true);
  step(0.01f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(child->isScheduled("tick"));
}

TEST_F(SchedulerTest, NodeThatDiesInsideItsOwnCallIsSafe) {
  int calls = 0;
  Node* doomed = Node::create();
  node->addChild(doomed);
  doomed->schedule("die", [&, doomed](float) {
    ++calls;
    // Removal with cleanup ends the schedule from inside its own callback, so the second step
    // makes no call.
    doomed->removeFromParent(true);
  });
  step(0.01f);
  step(0.01f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->getChildrenCount(), 0);
}

TEST_F(SchedulerTest, ActionsRunBeforeUpdatesInTheSameStep) {
  std::vector<std::string> order;
  // The action is done within the first step, ahead of the timer, so one step is enough to see
  // both.
  node->runAction(CallFunc::create([&] { order.push_back("action"); }));
  node->schedule("tick", [&](float) { order.push_back("timer"); });
  step(0.01f);
  EXPECT_EQ(order, (std::vector<std::string>{"action", "timer"}));
}

}  // namespace
}  // namespace eng::test
