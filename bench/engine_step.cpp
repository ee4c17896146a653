// One frame step of the headless engine with a busy tree: five running actions per node, from 1 000 to
// 100 000 actions. 10 000 actions on 2 000 nodes is the figure with a goal; the time per action across the
// sizes shows whether the step stays linear once its tables outgrow the caches.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

constexpr int kActionsPerNode = 5;

void BM_EngineStep(benchmark::State& state) {
  using namespace eng;
  const int actions = static_cast<int>(state.range(0));
  Director& director = Director::instance();
  director.reset();
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  for (int i = 0; i < actions / kActionsPerNode; ++i) {
    Node* node = Node::create();
    scene->addChild(node, i % 7, i);
    // A mix like the board's: endless moves and turns, sequences with delays and call-backs, fades.
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0})})));
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
    node->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.25f), CallFunc::create([node] { node->setTag(node->getTag()); })})));
    node->runAction(
        RepeatForever::create(Sequence::create({FadeTo::create(0.3f, 100), FadeTo::create(0.3f, 255)})));
    node->runAction(RepeatForever::create(Ease::create(EaseKind::SineInOut, ScaleTo::create(0.4f, 1.2f))));
  }
  director.mainLoop(0);
  for (auto _ : state) director.mainLoop(1.0f / 60);
  state.counters["actions"] = actions;
  state.counters["per_action"] = benchmark::Counter(
      actions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  director.reset();
}
BENCHMARK(BM_EngineStep)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
