#include "engine/Layer.h"

#include "EngineInternal.h"
#include "engine/Director.h"

namespace eng {

Layer* Layer::create() {
  return detail::autoreleased(new Layer());
}

// Like a scene, a layer covers the window and is positioned by its corner.
Layer::Layer() {
  ignoreAnchor_ = true;
  anchor_ = {0.5f, 0.5f};
  contentSize_ = Director::instance().getWinSize();
}

Layer::~Layer() {
  unregisterTouch();
}

void Layer::setTouchEnabled(bool enabled) {
  if (enabled == touchEnabled_) return;
  touchEnabled_ = enabled;
  if (!running_) return;
  if (enabled) {
    registerTouch();
  } else {
    unregisterTouch();
  }
}

// Registering before the children enter puts a parent ahead of its children among equal priorities.
void Layer::onEnter() {
  if (touchEnabled_) registerTouch();
  Node::onEnter();
}

void Layer::onExit() {
  if (touchEnabled_) unregisterTouch();
  Node::onExit();
}

void Layer::registerTouch() {
  Director::instance().getTouchDispatcher().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterTouch() {
  if (TouchDispatcher* d = detail::liveTouchDispatcher()) d->removeDelegate(this);
}

}  // namespace eng
