// One frame step of the headless engine with a busy tree: 10 000 running actions on 2 000 nodes.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

constexpr int kNodes = 2000;
constexpr int kActionsPerNode = 5;

void BM_EngineStep(benchmark::State& state) {
  using namespace eng;
  Director& director = Director::instance();
  director.reset();
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  for (int i = 0; i < kNodes; ++i) {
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
  state.counters["actions"] = kNodes * kActionsPerNode;
  director.reset();
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
