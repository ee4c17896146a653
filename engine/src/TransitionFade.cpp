/*
 * Draws a scene change under a solid colour that grows opaque in the first half of the duration
 * and clears in the second. onEnter stops touches and schedules step, which adds up time until
 * finish lets the outgoing scene go and tells the Director. finished_ makes sure that scene is
 * torn down once, by finish or by an early onExit, whichever comes first.
 */
#include <algorithm>
#include <cmath>

#include "EngineInternal.h"
#include "QuadDrawing.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Touch.h"
#include "engine/Transition.h"

namespace eng {
namespace {

constexpr const char* kStepKey = "TransitionFade::step";

}  // namespace

TransitionFade* TransitionFade::create(float seconds, Scene* incoming, Color3B color) {
  if (!incoming) {
    logLine("TransitionFade::create: null scene");
    return nullptr;
  }
  return detail::autoreleased(new TransitionFade(seconds, incoming, color));
}

TransitionFade::TransitionFade(float seconds, Scene* incoming, Color3B color)
    : duration_(std::max(0.0f, seconds)), color_(color), incoming_(incoming) {
  incoming_->retain();
}

TransitionFade::~TransitionFade() {
  if (outgoing_) outgoing_->release();
  incoming_->release();
}

float TransitionFade::progress() const {
  // A zero duration counts as complete, which also avoids dividing by zero.
  return duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
}

uint8_t TransitionFade::getCoverOpacity() const {
  if (finished_) return 0;
  const float p = progress();
  // Rises to 1 at the midpoint and falls back: progress 0.25 and 0.75 both give 0.5, so an opacity
  // of 128.
  const float cover = p < 0.5f ? p * 2 : (1 - p) * 2;
  return static_cast<uint8_t>(std::lround(255 * cover));
}

void TransitionFade::onEnter() {
  Scene::onEnter();
  // Neither scene takes touches while the fade runs: a tap on a scene that is leaving must do nothing.
  Director::instance().getTouchDispatcher().setDispatchEvents(false);
  if (outgoing_) outgoing_->onExitTransitionDidStart();
  schedule(kStepKey, [this](float dt) { step(dt); });
}

void TransitionFade::onExit() {
  if (!finished_) {
    // Abandoned before its end (replaced, ended or reset): the scene it was covering still has to exit.
    finished_ = true;
    // The member is emptied before the scene is released, so the destructor cannot release it
    // again.
    if (Scene* out = std::exchange(outgoing_, nullptr)) {
      if (out->isRunning()) out->onExit();
      out->cleanup();
      out->release();
    }
  }
  Director::instance().getTouchDispatcher().setDispatchEvents(true);
  Scene::onExit();
}

void TransitionFade::step(float dt) {
  elapsed_ += dt;
  if (elapsed_ >= duration_) finish();
}

void TransitionFade::finish() {
  if (finished_) return;
  finished_ = true;
  unschedule(kStepKey);
  if (Scene* out = std::exchange(outgoing_, nullptr)) {
    if (out->isRunning()) out->onExit();
    out->cleanup();
    out->release();
  }
  // Called with finished_ already set, so an onExit that follows skips the teardown done above.
  Director::instance().finishTransition(this);
}

void TransitionFade::visit(RenderContext& ctx) {
  if (!visible_) return;
  // Scenes swap at the same midpoint where the cover peaks, which hides the jump.
  Scene* shown = progress() < 0.5f ? outgoing_ : incoming_;
  if (shown) shown->visit(ctx);
  const uint8_t cover = getCoverOpacity();
  if (cover == 0) return;
  const Size win = Director::instance().getWinSize();
  Vec2 corners[4];
  quadCorners(Rect(0, 0, win.width, win.height), corners);
  ctx.drawQuad(nullptr, corners, nullptr, {color_.r, color_.g, color_.b, cover}, BlendFunc::alphaBlend());
}

}  // namespace eng
