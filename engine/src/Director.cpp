#include "engine/Director.h"

#include <algorithm>

#include "EngineInternal.h"
#include "engine/ActionManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"
#include "engine/Transition.h"

namespace eng {
namespace {

constexpr Size kDefaultSize{640, 960};
constexpr double kDefaultInterval = 1.0 / 60;
// At namespace scope, so it outlives every scene and render texture kept in a function-local static.
NullRenderer nullRenderer;

// Set while the director lives; nodes and handlers that die at process exit check them.
ActionManager* gLiveActions = nullptr;
Scheduler* gLiveScheduler = nullptr;
TouchDispatcher* gLiveTouches = nullptr;

}  // namespace

namespace detail {

ActionManager* liveActionManager() {
  return gLiveActions;
}
Scheduler* liveScheduler() {
  return gLiveScheduler;
}
TouchDispatcher* liveTouchDispatcher() {
  return gLiveTouches;
}

}  // namespace detail

Director& Director::instance() {
  static Director director;
  return director;
}

Director::Director() {
  // The pool must outlive the director, which drains it on the way out.
  AutoreleasePool::instance();
  actionManager_ = std::make_unique<ActionManager>();
  scheduler_ = std::make_unique<Scheduler>(actionManager_.get());
  touchDispatcher_ = std::make_unique<TouchDispatcher>();
  gLiveActions = actionManager_.get();
  gLiveScheduler = scheduler_.get();
  gLiveTouches = touchDispatcher_.get();
}

Director::~Director() {
  // At process exit no game code is called back (no onExit): the scenes are only let go.
  if (next_) std::exchange(next_, nullptr)->release();
  if (running_) std::exchange(running_, nullptr)->release();
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
  touchDispatcher_->removeAllDelegates();
  AutoreleasePool::instance().drain();
  gLiveActions = nullptr;
  gLiveScheduler = nullptr;
  gLiveTouches = nullptr;
}

// --- the view ---

void Director::setFrameSize(Size pixels) {
  if (pixels.width <= 0 || pixels.height <= 0) {
    logLine("Director::setFrameSize: %gx%g is not a frame; ignored", pixels.width, pixels.height);
    return;
  }
  frameSize_ = pixels;
  hasView_ = true;
}

void Director::setDesignResolutionSize(Size design, ResolutionPolicy policy) {
  (void)policy;  // show-all is the only policy
  if (design.width <= 0 || design.height <= 0) {
    logLine("Director::setDesignResolutionSize: %gx%g is not a size; ignored", design.width, design.height);
    return;
  }
  designSize_ = design;
}

float Director::getContentScale() const {
  return std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
}

Rect Director::getViewportInPixels() const {
  const float scale = getContentScale();
  const float w = designSize_.width * scale, h = designSize_.height * scale;
  return {(frameSize_.width - w) * 0.5f, (frameSize_.height - h) * 0.5f, w, h};
}

Vec2 Director::convertViewToDesign(Vec2 viewPixels) const {
  const Rect viewport = getViewportInPixels();
  const float scale = getContentScale();
  return {(viewPixels.x - viewport.minX()) / scale,
          designSize_.height - (viewPixels.y - viewport.minY()) / scale};
}

Vec2 Director::convertDesignToView(Vec2 design) const {
  const Rect viewport = getViewportInPixels();
  const float scale = getContentScale();
  return {viewport.minX() + design.x * scale, viewport.minY() + (designSize_.height - design.y) * scale};
}

// --- scenes ---

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    logLine("Director::runWithScene: null scene ignored");
    return;
  }
  if (running_) {
    replaceScene(scene);
    return;
  }
  scene->retain();
  running_ = scene;
  ended_ = false;
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    logLine("Director::replaceScene: null scene ignored");
    return;
  }
  scene->retain();
  if (next_) next_->release();
  next_ = scene;
}

void Director::exitScene(Scene* scene) {
  if (scene->isRunning()) {
    scene->onExitTransitionDidStart();
    scene->onExit();
  }
  scene->cleanup();
}

void Director::setNextScene() {
  // A fade still running ends now, so that every scene that entered also exits.
  if (auto* fade = dynamic_cast<TransitionFade*>(running_)) fade->finish();
  Scene* next = std::exchange(next_, nullptr);
  if (!next) return;  // the finished fade asked for nothing more
  Scene* old = std::exchange(running_, next);
  if (auto* fade = dynamic_cast<TransitionFade*>(next)) {
    // The fade keeps showing the old scene, which exits only when the fade ends.
    if (old) old->retain();
    if (fade->outgoing_) fade->outgoing_->release();
    fade->outgoing_ = old;
  } else if (old) {
    exitScene(old);
  }
  if (old) old->release();
  next->onEnter();
  next->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionFade* fade) {
  if (running_ != fade) return;  // an abandoned fade
  Scene* incoming = fade->getIncomingScene();
  incoming->retain();
  running_ = incoming;
  exitScene(fade);
  // The fade may be on the stack (its own scheduled step), so it goes with the pool.
  fade->autorelease();
  incoming->onEnter();
  incoming->onEnterTransitionDidFinish();
}

void Director::end() {
  if (next_) std::exchange(next_, nullptr)->release();
  if (running_) {
    Scene* scene = std::exchange(running_, nullptr);
    exitScene(scene);
    // end() is usually called from a handler inside the scene, so it is freed after the frame.
    scene->autorelease();
  }
  ended_ = true;
}

// --- frame loop ---

void Director::startAnimation() {
  animating_ = true;
  skipNextDt_ = true;
}

void Director::mainLoop(float dt) {
  if (!animating_) return;
  if (!ended_) {
    const float step = skipNextDt_ || !(dt > 0) ? 0.0f : std::min(dt, kMaxStep);
    skipNextDt_ = false;
    if (next_) setNextScene();
    scheduler_->update(step);
    totalTime_ += step;
  }
  AutoreleasePool::instance().drain();
}

void Director::drawScene(Renderer& renderer) {
  renderer.beginFrame(frameSize_, getViewportInPixels(), designSize_);
  if (running_) {
    RenderContext ctx(renderer);
    running_->visit(ctx);
  }
  renderer.endFrame();
}

Renderer& Director::getRenderer() {
  return renderer_ ? *renderer_ : nullRenderer;
}

void Director::reset() {
  if (next_) std::exchange(next_, nullptr)->release();
  if (running_) {
    Scene* scene = std::exchange(running_, nullptr);
    exitScene(scene);
    scene->release();
  }
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
  touchDispatcher_->removeAllDelegates();
  touchDispatcher_->setDispatchEvents(true);
  while (AutoreleasePool::instance().size() > 0) AutoreleasePool::instance().drain();
  frameSize_ = kDefaultSize;
  designSize_ = kDefaultSize;
  hasView_ = false;
  ended_ = false;
  animating_ = true;
  skipNextDt_ = false;
  depthTest_ = false;
  projection2D_ = false;
  interval_ = kDefaultInterval;
  totalTime_ = 0;
  renderer_ = nullptr;
}

}  // namespace eng
