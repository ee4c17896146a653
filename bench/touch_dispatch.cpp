// A touch (began, moved, ended) through 200 targeted handlers, as when many buttons are on screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace {

constexpr int kHandlers = 200;

// Declines every touch, so each phase has to pass the whole list; the last one claims.
class Handler : public eng::TouchDelegate {
 public:
  explicit Handler(bool claims) : claims_(claims) {}
  bool touchBegan(eng::Touch* touch) override {
    benchmark::DoNotOptimize(touch->getLocation());
    return claims_;
  }
  void touchMoved(eng::Touch* touch) override { benchmark::DoNotOptimize(touch->getLocation()); }
  void touchEnded(eng::Touch* touch) override { benchmark::DoNotOptimize(touch->getLocation()); }

 private:
  bool claims_;
};

void BM_TouchDispatch(benchmark::State& state) {
  using namespace eng;
  Director& director = Director::instance();
  director.reset();
  director.setFrameSize({1080, 1920});
  TouchDispatcher& touches = director.getTouchDispatcher();
  std::vector<std::unique_ptr<Handler>> handlers;
  for (int i = 0; i < kHandlers; ++i) {
    handlers.push_back(std::make_unique<Handler>(i == kHandlers - 1));
    touches.addTargetedDelegate(handlers.back().get(), i % 10, true);
  }
  for (auto _ : state) {
    touches.handleTouch(TouchPhase::Began, 0, {540, 960});
    touches.handleTouch(TouchPhase::Moved, 0, {545, 950});
    touches.handleTouch(TouchPhase::Ended, 0, {550, 940});
  }
  handlers.clear();
  director.reset();
}
BENCHMARK(BM_TouchDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
