/*
 * Pins down how actions spend time: the step they start in, how far each step carries them and the
 * step in which they end. The fixture puts a fresh node in the running scene; a test runs actions
 * on it, advances the clock with step() and then reads the node or the journal of fired
 * call-backs. The first step after an action is run from outside shows its start and its dt does
 * not count, so the tests take a start step before they measure. An action run from inside a
 * call-back begins at that call-back's moment instead, which the Chain and CallBackMoment tests
 * check. The parameterised suites derive from the same fixture and share its node.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include "EngineTestSupport.h"

namespace eng::test {
namespace {

// Steps of 1/16 s keep the sums exact in float, so the tests can pin the step an action ends in.
constexpr float kTick = 0.0625f;

class ActionTimingTest : public EngineTest {
 protected:
  // The base set-up comes first because the scene is needed here. The node has to be in the
  // running scene, since actions of a node outside it wait and no step would move them.
  void SetUp() override {
    EngineTest::SetUp();
    node = Node::create();
    runningScene()->addChild(node);
  }
  // A call-back that records its name in the journal.
  CallFunc* mark(const std::string& name) {
    // The name is captured by value because the call-back fires in a later step, when the caller's
    // string may be gone.
    return CallFunc::create([this, name] { journal.push_back(name); });
  }
  // A plain pointer: the running scene holds the node as its child.
  Node* node = nullptr;
  // Compared whole in many tests, so the order of the names and any repeat count as much as their
  // presence.
  std::vector<std::string> journal;
};

TEST_F(ActionTimingTest, IntervalShowsStartOnFirstStepAndEndsInTheStepThatReachesIt) {
  auto* move = MoveTo::create(4 * kTick, {100, 0});
  node->runAction(move);
  EXPECT_EQ(node->getPosition().x, 0);
  step(kTick);  // first step: t = 0, its dt does not count
  EXPECT_EQ(node->getPosition().x, 0);
  EXPECT_EQ(move->getElapsed(), 0);
  step(kTick);
  // One of four ticks has counted, so the move stands at a quarter of 100.
  EXPECT_FLOAT_EQ(node->getPosition().x, 25);
  EXPECT_FLOAT_EQ(move->getElapsed(), kTick);
  EXPECT_EQ(move->getDuration(), 4 * kTick);
  step(kTick);
  step(kTick);
  // Three ticks have counted by now, so the move must still be running; the fourth brings it to
  // its end and removes it in the same step.
  EXPECT_EQ(node->numberOfRunningActions(), 1);
  step(kTick);
  EXPECT_EQ(node->getPosition(), Vec2(100, 0));
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}

// 1/60 has no exact float value, so 135 added steps may miss 2.25 by a rounding error. The action
// must still end on that step and not one later; after 134 steps the sum is about 2.233, clearly
// short.
TEST_F(ActionTimingTest, LongActionAtSixtyStepsASecondEndsInTheStepThatReachesIt) {
  node->runAction(Sequence::create({DelayTime::create(2.25f), mark("end")}));
  step(1.0f / 60);  // the start
  for (int i = 0; i < 134; ++i) step(1.0f / 60);
  EXPECT_TRUE(journal.empty());
  step(1.0f / 60);  // 135 sixtieths: 2.25 s
  EXPECT_EQ(journal, std::vector<std::string>{"end"});
}

TEST_F(ActionTimingTest, InstantActionFiresInTheFirstStepNotAtRunAction) {
  node->runAction(mark("fired"));
  node->runAction(Hide::create());
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(node->isVisible());
  // A step of zero length is enough: an instant needs a step to fire, but no time.
  step(0.0f);
  EXPECT_EQ(journal, std::vector<std::string>{"fired"});
  EXPECT_FALSE(node->isVisible());
  step(0.1f);
  EXPECT_EQ(journal.size(), 1u);
}

// With no length to spread over, the first step already shows the end, where a longer interval
// would still stand at its start.
TEST_F(ActionTimingTest, ZeroLengthIntervalCompletesInItsFirstStep) {
  node->runAction(MoveTo::create(0, {5, 6}));
  step(0.016f);
  EXPECT_EQ(node->getPosition(), Vec2(5, 6));
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTimingTest, SequenceFinishesEachChildBeforeTheNextEvenInOneBigStep) {
  Vec2 seenAtMark;
  node->runAction(
      Sequence::create({MoveTo::create(0.05f, {10, 0}), CallFunc::create([&] {
                          // Read inside the call-back, so the test sees where the node stood
                          // between two children. Had the sequence skipped the move's final
                          // update, this would not be (10, 0).
                          seenAtMark = node->getPosition();
                          journal.push_back("a");
                        }),
                        MoveBy::create(0.02f, {0, 7}), mark("b"), DelayTime::create(0.01f), mark("c")}));
  step(0.016f);  // t = 0
  EXPECT_TRUE(journal.empty());
  // The children last 0.05 + 0.02 + 0.01 = 0.08 s together, so a step of 0.1 s passes over them in
  // one go.
  step(0.1f);  // spans every child
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(seenAtMark, Vec2(10, 0));
  EXPECT_EQ(node->getPosition(), Vec2(10, 7));
}

TEST_F(ActionTimingTest, SequenceFiresInstantChildrenInTheStepThatReachesThem) {
  node->runAction(Sequence::create({mark("first"), DelayTime::create(4 * kTick), mark("second")}));
  step(kTick);
  EXPECT_EQ(journal, std::vector<std::string>{"first"});
  // Three ticks of the four-tick delay: "second" must not have fired yet.
  for (int i = 0; i < 3; ++i) step(kTick);
  EXPECT_EQ(journal.size(), 1u);
  step(kTick);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

// The first entry of steps is the start and adds no time. expectedDone tells whether the repeat
// has left the node by the last step, which is a separate matter from the number of calls.
struct RepeatCase {
  unsigned times;
  std::vector<float> steps;
  int expectedCalls;
  bool expectedDone;
};

class RepeatCountTest : public ActionTimingTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatCountTest, CountsRounds) {
  const RepeatCase& c = GetParam();
  int calls = 0;
  auto* repeat = Repeat::create(
      Sequence::create({DelayTime::create(kTick / 2), CallFunc::create([&] { ++calls; })}), c.times);
  node->runAction(repeat);
  // A round lasts half a tick. Steps of 0.09375 s are one and a half ticks, or three rounds each,
  // so two of them have time for six rounds, yet a repeat of five must stop at five calls. With
  // zero times the repeat ends in its start step without a call.
  for (float dt : c.steps) step(dt);
  EXPECT_EQ(calls, c.expectedCalls);
  EXPECT_EQ(node->numberOfRunningActions() == 0, c.expectedDone);
}

// Rounds of half a tick.
INSTANTIATE_TEST_SUITE_P(
    Rounds, RepeatCountTest,
    ::testing::Values(RepeatCase{3, {0, kTick / 4}, 0, false}, RepeatCase{3, {0, kTick / 2}, 1, false},
                      // one step completes two rounds
                      RepeatCase{3, {0, kTick}, 2, false}, RepeatCase{3, {0, kTick, kTick / 2}, 3, true},
                      RepeatCase{3, {0, kTick, kTick}, 3, true},
                      RepeatCase{5, {0, 0.09375f, 0.09375f}, 5, true}, RepeatCase{0, {0}, 0, true}));

// Rounds without length take no time, so the three of them fit in the step that shows the start.
TEST_F(ActionTimingTest, RepeatOfAnInstantFiresEveryRoundInTheFirstStep) {
  int calls = 0;
  node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
  EXPECT_EQ(calls, 0);
  step(0.016f);
  EXPECT_EQ(calls, 3);
}

TEST_F(ActionTimingTest, RepeatForeverCarriesTheOverrunIntoTheNextRound) {
  int calls = 0;
  // Rounds of 4/32 s, steps of 3/32 s: a round ends in most steps only because the overrun is kept.
  node->runAction(RepeatForever::create(
      Sequence::create({DelayTime::create(0.125f), CallFunc::create([&] { ++calls; })})));
  step(0.09375f);  // start
  for (int i = 0; i < 4; ++i) step(0.09375f);
  // Four steps make 12/32 s, exactly three rounds of 4/32 s. If the overrun were lost, each round
  // would need two steps and only two would have ended; the second batch doubles the time and so
  // the count.
  EXPECT_EQ(calls, 3);
  for (int i = 0; i < 4; ++i) step(0.09375f);
  EXPECT_EQ(calls, 6);
}

// "Wait `wait`, then run this again", counting its rounds.
class Chain {
 public:
  // The call-backs hold a pointer to this object, so it must stay in place for as long as its
  // actions are stepped.
  Chain(Node* node, float wait) : node_(node), wait_(wait) {}
  void start() { node_->runAction(round()); }
  int rounds() const { return rounds_; }

 private:
  // Makes a new sequence for each round. The call to itself sits in the call-back, so it builds
  // one round and returns; the next is built when the wait is over.
  FiniteTimeAction* round() {
    return Sequence::create({DelayTime::create(wait_), CallFunc::create([this] {
                               // Counted before the next round is run, so the number stands for
                               // waits that have ended and not for those begun.
                               ++rounds_;
                               node_->runAction(round());
                             })});
  }
  Node* node_;
  float wait_;
  int rounds_ = 0;
};

struct ChainCase {
  float wait;
  int expectedRounds;  // after nine steps of a tick, the first of which shows the start
};

class ChainPaceTest : public ActionTimingTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainPaceTest, WaitThenRunAgainRunsEveryRoundThatFitsItsTime) {
  Chain chain(node, GetParam().wait);
  chain.start();
  for (int i = 0; i < 9; ++i) step(kTick);
  EXPECT_EQ(chain.rounds(), GetParam().expectedRounds);
}

// Eight ticks of time after the start: a wait shorter than a step runs several rounds in one, a longer
// one keeps what it overruns for the next round; an empty round runs once per step rather than spinning.
INSTANTIATE_TEST_SUITE_P(Waits, ChainPaceTest,
                         ::testing::Values(ChainCase{kTick / 2, 16}, ChainCase{kTick, 8},
                                           ChainCase{2 * kTick, 4}, ChainCase{1.5f * kTick, 5},
                                           ChainCase{kTick / 8, 64}, ChainCase{0, 9}));

struct ChainRateCase {
  float wait;
  int framesPerSecond;
};

class ChainRateTest : public ActionTimingTest, public ::testing::WithParamInterface<ChainRateCase> {};

// Compares a chain's pace with real time at several frame rates. At 30 frames a second a wait of 5
// ms ends six or seven times in a frame; at 144 it takes more than one frame. Both must reach 200
// rounds after about one second.
TEST_P(ChainRateTest, RoundsOfAChainTakeTheirTimeWithinAFrame) {
  const float wait = GetParam().wait;
  const float frame = 1.0f / static_cast<float>(GetParam().framesPerSecond);
  // Rounded, not cut off: 0.05f is slightly more than 0.05, so 1.0 / wait falls just below 20 and
  // a plain cast would give 19.
  const int wanted = static_cast<int>(std::lround(1.0 / wait));  // about a second of rounds
  Chain chain(node, wait);
  chain.start();
  step(frame);  // shows the start
  int frames = 0;
  // The limit of about ten seconds of frames lets a chain that stalls fail the checks below
  // instead of looping without end.
  while (chain.rounds() < wanted && frames < 10 * GetParam().framesPerSecond) {
    step(frame);
    ++frames;
  }
  // The waits used here divide a second evenly, so the last wanted round is due right at a frame's
  // end. A frame that ran even a little ahead could add rounds and overshoot the number.
  EXPECT_EQ(chain.rounds(), wanted);  // the last frame does not run ahead of the time
  const double taken = frames * static_cast<double>(frame);
  // Not early, apart from the small slack for float rounding, and in the next check less than one
  // frame late.
  EXPECT_GE(taken, wanted * static_cast<double>(wait) - 1e-5);
  EXPECT_LT(taken, wanted * static_cast<double>(wait) + frame);
}

INSTANTIATE_TEST_SUITE_P(WaitsAndFrameRates, ChainRateTest, ::testing::ValuesIn([] {
                           std::vector<ChainRateCase> cases;
                           // Crosses four waits with three frame rates, twelve cases in all.
                           for (float wait : {0.005f, 0.01f, 0.02f, 0.05f}) {
                             for (int fps : {30, 60, 144}) cases.push_back({wait, fps});
                           }
                           return cases;
                         }()),
                         [](const ::testing::TestParamInfo<ChainRateCase>& info) {
                           // Gives names such as 5ms_at_30fps. Test names may hold only letters,
                           // digits and underscores, so the wait is written in whole milliseconds
                           // to avoid a decimal point.
                           return std::to_string(std::lround(info.param.wait * 1000)) + "ms_at_" +
                                  std::to_string(info.param.framesPerSecond) + "fps";
                         });

// 1/64 s, which float holds exactly, so the elapsed times below can be compared for equality.
constexpr float kQuarter = kTick / 4;

struct MomentCase {
  const char* name;
  // Builds the action around the call-back; the call-back runs a long delay each time it fires.
  std::function<Action*(CallFunc*)> make;
  // One entry per firing, in firing order, so its length also fixes how often the call-back fires.
  std::vector<float> expectedElapsed;  // of each delay run, after one tick past the start
};

class CallBackMomentTest : public ActionTimingTest, public ::testing::WithParamInterface<MomentCase> {};

// A delay run from a call-back must have used up just the part of the step that was left when the
// call-back fired. In MidSequence it fires one quarter into a tick of four, so the delay shows
// three quarters; if it waited for the next step to start, it would show 0.
TEST_P(CallBackMomentTest, AnActionRunFromACallBackStartsAtTheCallBacksMoment) {
  std::vector<DelayTime*> delays;  // each kept by the running action
  node->runAction(GetParam().make(CallFunc::create([&] {
    // Eight ticks is far longer than the one tick that counts here, so no delay ends and is let go
    // before its elapsed time is read.
    delays.push_back(DelayTime::create(8 * kTick));
    node->runAction(delays.back());
  })));
  step(kTick);  // the start
  step(kTick);
  std::vector<float> elapsed;
  for (DelayTime* d : delays) elapsed.push_back(d->getElapsed());
  EXPECT_EQ(elapsed, GetParam().expectedElapsed);
}

INSTANTIATE_TEST_SUITE_P(
    Composites, CallBackMomentTest,
    ::testing::Values(
        MomentCase{"MidSequence",
                   [](CallFunc* cb) {
                     return Sequence::create({DelayTime::create(kQuarter), cb, DelayTime::create(8 * kTick)});
                   },
                   {3 * kQuarter}},
        MomentCase{"NestedSequence",
                   [](CallFunc* cb) {
                     // The inner sequence begins one quarter in and waits another, so the
                     // call-back's moment adds up through both levels: two quarters gone, two
                     // left.
                     return Sequence::create({DelayTime::create(kQuarter),
                                              Sequence::create({DelayTime::create(kQuarter), cb}),
                                              DelayTime::create(8 * kTick)});
                   },
                   {2 * kQuarter}},
        MomentCase{"InsideASpawn",
                   [](CallFunc* cb) {
                     return Spawn::create(
                         {Sequence::create({DelayTime::create(kQuarter), cb}), DelayTime::create(8 * kTick)});
                   },
                   {3 * kQuarter}},
        MomentCase{"Repeat",
                   [](CallFunc* cb) {
                     // The rounds end at one, two and three quarters of the tick, leaving three,
                     // two and one quarters for the delays they start.
                     return Repeat::create(Sequence::create({DelayTime::create(kQuarter), cb}), 3);
                   },
                   {3 * kQuarter, 2 * kQuarter, kQuarter}},
        MomentCase{"RepeatForever",
                   [](CallFunc* cb) {
                     // Goes on where Repeat stops: a fourth round ends exactly at the step's end,
                     // so its delay has begun with nothing elapsed.
                     return RepeatForever::create(Sequence::create({DelayTime::create(kQuarter), cb}));
                   },
                   {3 * kQuarter, 2 * kQuarter, kQuarter, 0}},
        // Fired in the step that shows the start of an action run from outside: that step shows its start.
        MomentCase{"AtTheStart",
                   [](CallFunc* cb) {
                     // The call-back fires in the start step, whose dt does not count, so its
                     // delay begins level with the outer action and then gets the whole next tick.
                     return Sequence::create({cb, DelayTime::create(8 * kTick)});
                   },
                   {kTick}}),
    [](const ::testing::TestParamInfo<MomentCase>& info) { return std::string(info.param.name); });

// A tick holds 62,500 rounds of a millionth of a second, so without a limit one step would run
// them all. The count grows by the same amount in each step, which shows that the time left over
// is not saved up for later.
TEST_F(ActionTimingTest, AChainOfVeryShortRoundsCatchesUpAtMostItsCapInOneStep) {
  Chain chain(node, 1e-6f);
  chain.start();
  step(kTick);
  for (int i = 1; i <= 3; ++i) {
    step(kTick);
    // The round stepped as usual, then the ones caught up after it; the rest of the time is dropped.
    EXPECT_EQ(chain.rounds(), i * (ActionManager::kMaxChainRoundsPerStep + 1));
  }
}

TEST_F(ActionTimingTest, SpawnRunsTogetherForTheLongestDuration) {
  node->runAction(
      Spawn::create({MoveTo::create(kTick, {20, 0}), ScaleTo::create(2 * kTick, 3), mark("now")}));
  step(0.0f);
  EXPECT_EQ(journal, std::vector<std::string>{"now"});
  step(kTick);
  EXPECT_EQ(node->getPosition(), Vec2(20, 0));
  // One of two ticks has counted: halfway from the default scale of 1 to 3. The move is over by
  // now, and the spawn goes on for its longest child.
  EXPECT_FLOAT_EQ(node->getScale(), 2);
  step(kTick);
  EXPECT_FLOAT_EQ(node->getScale(), 3);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
  EXPECT_EQ(journal.size(), 1u);
}

// t is the plain progress given to the ease, and expected is the share of the way the wrapped move
// should have gone.
struct EaseCase {
  EaseKind kind;
  float rate;
  float t;
  float expected;
};

class EaseCurveTest : public ActionTimingTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseCurveTest, MapsProgress) {
  const EaseCase& c = GetParam();
  Action* ease = node->runAction(Ease::create(c.kind, MoveTo::create(1.0f, {1000, 0}), c.rate));
  // Calls update directly, so the curve is checked at an exact t without any stepping. The action
  // is run first to tie it to the node it moves.
  static_cast<Ease*>(ease)->update(c.t);
  // The move goes from 0 to 1000, so x is the eased progress times 1000. For In with rate 2, t =
  // 0.5 gives 0.5 squared, 0.25, and x = 250.
  EXPECT_NEAR(node->getPosition().x, 1000 * c.expected, 0.01f);
}

// Sine and cosine of 45 degrees, which the sine curves reach halfway. Their expected values have
// no rate in them, so those cases pass 0.
constexpr float kSqrtHalf = 0.70710678f;
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseCurveTest,
    ::testing::Values(EaseCase{EaseKind::In, 2, 0.5f, 0.25f}, EaseCase{EaseKind::In, 3, 0.5f, 0.125f},
                      EaseCase{EaseKind::Out, 2, 0.25f, 0.5f}, EaseCase{EaseKind::InOut, 2, 0.25f, 0.125f},
                      EaseCase{EaseKind::InOut, 2, 0.5f, 0.5f}, EaseCase{EaseKind::InOut, 2, 0.75f, 0.875f},
                      EaseCase{EaseKind::SineIn, 0, 0.5f, 1 - kSqrtHalf},
                      EaseCase{EaseKind::SineOut, 0, 0.5f, kSqrtHalf},
                      EaseCase{EaseKind::SineInOut, 0, 0.25f, 0.5f * (1 - kSqrtHalf)},
                      EaseCase{EaseKind::SineInOut, 0, 1.0f, 1.0f}, EaseCase{EaseKind::Out, 3, 1.0f, 1.0f}));

// The coordinates have no exact float value, so a path summed up from small moves could end
// slightly off. The comparison is exact on purpose: the last step has to land on the end point
// itself.
TEST_F(ActionTimingTest, BezierEndsExactlyAtItsEndPoint) {
  node->setPosition(3.3f, 7.7f);
  node->runAction(Sequence::create({BezierBy::create(3 * kTick, {{10, 40}, {20, -40}, {123.4f, 56.7f}}),
                                    BezierTo::create(3 * kTick, {{1, 1}, {2, 2}, {-17.1f, 99.9f}})}));
  std::vector<Vec2> path;
  step(0);
  for (int i = 0; i < 3; ++i) {
    step(kTick);
    path.push_back(node->getPosition());
  }
  EXPECT_EQ(path.back(), Vec2(3.3f, 7.7f) + Vec2(123.4f, 56.7f));
  // Guards against a curve that stands still and jumps to its end in the last step.
  EXPECT_NE(path[0], path[1]);
  // No extra start step here: the second curve follows on within the sequence, and its points are
  // absolute where the first one's were relative.
  for (int i = 0; i < 3; ++i) step(kTick);
  EXPECT_EQ(node->getPosition(), Vec2(-17.1f, 99.9f));
}

struct RotateCase {
  float from, to, expectedMid;
};

class RotateToTest : public ActionTimingTest, public ::testing::WithParamInterface<RotateCase> {};

// Looks halfway, where the direction shows; the end angle alone would not tell it. From 350 to 10
// the short way is +20, so the middle is 360, not wrapped to 0. From -90 to 180 it is -90, giving
// -135. A start of 720 counts as 0, so the middle on the way to 30 is 15.
TEST_P(RotateToTest, TurnsTheShorterWay) {
  node->setRotation(GetParam().from);
  node->runAction(RotateTo::create(2 * kTick, GetParam().to));
  step(0);
  step(kTick);
  EXPECT_NEAR(node->getRotation(), GetParam().expectedMid, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Angles, RotateToTest,
                         ::testing::Values(RotateCase{0, 90, 45}, RotateCase{10, 350, -0},
                                           RotateCase{350, 10, 360}, RotateCase{-90, 180, -135},
                                           RotateCase{720, 30, 15}));

TEST_F(ActionTimingTest, RelativeActionsAddToWhereTheNodeIsAtStart) {
  node->setPosition(10, 10);
  node->setRotation(30);
  node->runAction(Spawn::create({MoveBy::create(0.1f, {5, -5}), RotateBy::create(0.1f, -60)}));
  step(0);
  step(0.1f);
  EXPECT_EQ(node->getPosition(), Vec2(15, 5));
  // 30 - 60 is kept as -30 and not turned into 330.
  EXPECT_FLOAT_EQ(node->getRotation(), -30);
}

TEST_F(ActionTimingTest, ColourActionsReachTheirTargets) {
  node->setOpacity(0);
  node->setColor({0, 100, 200});
  node->runAction(Spawn::create({FadeIn::create(0.2f), TintTo::create(0.2f, 200, 100, 0)}));
  step(0);
  step(0.1f);
  // Half of 255 is 127.5, so 128 shows that the value is rounded and not cut off.
  EXPECT_EQ(node->getOpacity(), 128);
  EXPECT_EQ(node->getColor(), (Color3B{100, 100, 100}));
  step(0.1f);
  EXPECT_EQ(node->getOpacity(), 255);
  EXPECT_EQ(node->getColor(), (Color3B{200, 100, 0}));
  node->runAction(FadeOut::create(0.1f));
  step(0);
  step(0.1f);
  EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTimingTest, ActionsOfANodeThatIsNotRunningWaitForItToEnter) {
  // Held by the test because no parent does yet and the pool drains at every step.
  RefPtr<Node> loose(Node::create());
  loose->runAction(MoveBy::create(0.1f, {10, 0}));
  step(0);
  step(0.1f);
  // The steps so far cover the move's whole length, yet nothing has moved.
  EXPECT_EQ(loose->getPosition().x, 0);
  node->addChild(loose.get());
  step(0);
  step(0.1f);
  EXPECT_EQ(loose->getPosition().x, 10);
}

TEST_F(ActionTimingTest, PausedTargetDoesNotAdvanceAndResumesWhereItWas) {
  auto* move = MoveTo::create(4 * kTick, {100, 0});
  node->runAction(move);
  step(0);
  step(kTick);
  node->pauseSchedulerAndActions();
  step(kTick);
  EXPECT_FLOAT_EQ(node->getPosition().x, 25);
  // A pause also holds actions run later.
  node->runAction(mark("late"));
  step(0.1f);
  EXPECT_TRUE(journal.empty());
  node->resumeSchedulerAndActions();
  step(kTick);
  // Two ticks have counted, one before the pause and one after it. The paused steps left no trace,
  // neither as lost progress nor as a jump.
  EXPECT_FLOAT_EQ(node->getPosition().x, 50);
  EXPECT_EQ(journal, std::vector<std::string>{"late"});
}

// The call-back removes the action that is being stepped right now. Neither the rest of its own
// sequence nor the action added after it may fire, in this step or in the second one.
TEST_F(ActionTimingTest, CallbackStoppingAllActionsOfItsNodeStopsTheRestOfTheStep) {
  node->runAction(Sequence::create({CallFunc::create([&] {
                                      journal.push_back("stopper");
                                      node->stopAllActions();
                                    }),
                                    mark("after in sequence")}));
  node->runAction(mark("other action"));
  step(0.1f);
  step(0.1f);
  EXPECT_EQ(journal, std::vector<std::string>{"stopper"});
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTimingTest, ActionStoppedByAnotherNeverFires) {
  Action* victim = mark("victim");
  // Run before the victim so that it is stepped first; both are due in the same step, and the
  // victim must be gone when its turn comes.
  node->runAction(CallFunc::create([&] { node->stopAction(victim); }));
  node->runAction(victim);
  auto* repeated = RepeatForever::create(Sequence::create({DelayTime::create(0.1f), mark("repeat")}));
  repeated->setTag(9);
  node->runAction(repeated);
  step(0.1f);
  EXPECT_TRUE(journal.empty());
  // The start step has passed, so the very next 0.1 s would have fired the repeat.
  node->stopActionByTag(9);
  for (int i = 0; i < 3; ++i) step(0.1f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ActionTimingTest, StopAllExceptTagsKeepsOnlyTheTaggedOnes) {
  for (int tag : {555, 341, 7, Action::kInvalidTag}) {
    Action* a = node->runAction(MoveBy::create(1, {1, 0}));
    a->setTag(tag);
  }
  node->stopAllActionsExceptTags(555, 341);
  // The untagged action cannot be looked up, so the count is what shows that it was stopped too.
  EXPECT_EQ(node->numberOfRunningActions(), 2);
  EXPECT_NE(node->getActionByTag(555), nullptr);
  EXPECT_NE(node->getActionByTag(341), nullptr);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(ActionTimingTest, CallFuncVariantsPassTheirArguments) {
  Node* seenNode = nullptr;
  std::string seenText;
  node->runAction(CallFuncN::create([&](Node* n) { seenNode = n; }));
  node->runAction(CallFuncO::create([&](Ref* o) { seenText = static_cast<RefString*>(o)->str(); },
                                    RefString::create("payload")));
  AutoreleasePool::instance().drain();  // only the action keeps the string now
  step(0);
  EXPECT_EQ(seenNode, node);
  EXPECT_EQ(seenText, "payload");
}

TEST_F(ActionTimingTest, RemovingANodeWithCleanupStopsItsActions) {
  // Held here so that the child can still be asked for its actions once its parent has let it go.
  RefPtr<Node> child(Node::create());
  node->addChild(child.get());
  child->runAction(Sequence::create({DelayTime::create(0.1f), mark("late")}));
  step(0);
  node->removeChild(child.get(), true);
  EXPECT_EQ(child->numberOfRunningActions(), 0);
  step(0.2f);
  EXPECT_TRUE(journal.empty());
}

// Reversing swaps the order of the children and turns each one round: first (0, -10), then (-10,
// 0).
TEST_F(ActionTimingTest, ReversedSequencePlaysBackwards) {
  node->runAction(
      Sequence::create({MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {0, 10})})->reverse());
  step(0);
  step(0.1f);
  EXPECT_EQ(node->getPosition(), Vec2(0, -10));
  step(0.1f);
  EXPECT_EQ(node->getPosition(), Vec2(-10, -10));
}

}  // namespace
}  // namespace eng::test
