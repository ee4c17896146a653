/*
 * Passes touches from the host to registered delegates in priority order. handle() tracks touches
 * in progress in active_, and dispatch() offers a new touch to the handlers until one that
 * swallows claims it; later phases go just to handlers that claimed its id. Handlers may add or
 * remove delegates from inside a callback: additions wait in pending_ and removals are flagged,
 * and applyPending() carries them out when the outermost dispatch ends.
 */
#include "engine/Touch.h"

#include <algorithm>

#include "EngineInternal.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace eng {

// A handler that dies while registered must not be called again.
TouchDelegate::~TouchDelegate() {
  if (TouchDispatcher* d = detail::liveTouchDispatcher()) d->removeDelegate(this);
}

TouchDispatcher::~TouchDispatcher() {
  for (Touch* t : active_) t->release();
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
  if (!delegate) return;
  if (dispatching_) {
    // The check for duplicates is made when the queue is applied, since a handler flagged as
    // removed may still be listed now.
    pending_.push_back({true, delegate, priority, swallowsTouches});
    return;
  }
  for (const Handler& h : handlers_) {
    if (h.delegate == delegate) {
      logLine("TouchDispatcher: handler added twice; ignored");
      return;
    }
  }
  // Stable: after every handler of the same priority.
  auto at = std::upper_bound(handlers_.begin(), handlers_.end(), priority,
                             [](int p, const Handler& h) { return p < h.priority; });
  // Lower numbers are asked first: with 0, 5, 5, 10 registered, a new 5 goes just before the 10.
  handlers_.insert(at, Handler{delegate, priority, swallowsTouches, {}});
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  if (!delegate) return;
  // A queued addition must go too, or a destroyed delegate would be registered once the dispatch
  // ends.
  std::erase_if(pending_, [delegate](const PendingChange& c) { return c.add && c.delegate == delegate; });
  for (Handler& h : handlers_) {
    if (h.delegate == delegate) h.removed = true;
  }
  if (!dispatching_) applyPending();
}

void TouchDispatcher::removeAllDelegates() {
  pending_.clear();
  for (Handler& h : handlers_) h.removed = true;
  if (dispatching_) return;
  applyPending();
  // With no handler left, no one can receive the later phases of touches in progress.
  for (Touch* t : active_) t->release();
  active_.clear();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
  for (const PendingChange& c : pending_) {
    if (c.delegate == delegate) return true;
  }
  return std::any_of(handlers_.begin(), handlers_.end(),
                     [delegate](const Handler& h) { return h.delegate == delegate && !h.removed; });
}

void TouchDispatcher::applyPending() {
  // Erasing first lets a delegate that was removed and added again in one dispatch pass the
  // duplicate check. dispatching_ must already be false, or the additions would just be queued
  // again.
  std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
  std::vector<PendingChange> changes;
  changes.swap(pending_);
  for (const PendingChange& c : changes) addTargetedDelegate(c.delegate, c.priority, c.swallows);
}

void TouchDispatcher::setDispatchEvents(bool on) {
  if (!on && enabled_) {
    // Cancels while enabled_ is still true, because handle() ignores everything once it is false.
    // The list is copied because handle() erases from active_.
    std::vector<Touch*> inProgress = active_;
    for (Touch* t : inProgress)
      handle(TouchPhase::Cancelled, t->getId(), t->getLocation(), t->getLocationInView());
  }
  enabled_ = on;
}

void TouchDispatcher::handleTouch(TouchPhase phase, int id, Vec2 viewPixels) {
  handle(phase, id, Director::instance().convertViewToDesign(viewPixels), viewPixels);
}

void TouchDispatcher::handleTouchAt(TouchPhase phase, int id, Vec2 designLocation) {
  handle(phase, id, designLocation, Director::instance().convertDesignToView(designLocation));
}

void TouchDispatcher::handle(TouchPhase phase, int id, Vec2 design, Vec2 viewPixels) {
  if (!enabled_) return;
  Touch* touch = nullptr;
  auto it = std::find_if(active_.begin(), active_.end(), [id](const Touch* t) { return t->getId() == id; });
  if (phase == TouchPhase::Began) {
    if (it != active_.end()) {
      // The host lost an end: close the old touch before starting the new one.
      logLine("TouchDispatcher: touch %d began twice; the first is cancelled", id);
      // This call erases the old touch from active_, so the iterator must not be used after it.
      handle(TouchPhase::Cancelled, id, design, viewPixels);
    }
    touch = new Touch(id, design, viewPixels);
    active_.push_back(touch);
  } else {
    if (it == active_.end()) return;  // a touch that began before a reset, or never reported
    touch = *it;
    touch->moveTo(design, viewPixels);
  }
  // Holds the touch through the dispatch, since the release below may give up the last other
  // reference.
  RefPtr<Touch> keep(touch);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    // Taken off the list before the callbacks, so a handler that feeds in a new touch with this id
    // does not find the old one.
    std::erase(active_, touch);
    touch->release();
  }
  dispatch(phase, touch);
}

void TouchDispatcher::dispatch(TouchPhase phase, Touch* touch) {
  // A callback can start a nested dispatch. Just the outermost one applies changes, because
  // erasing handlers earlier would shift the indices of the loops still running.
  const bool outer = !dispatching_;
  dispatching_ = true;
  const int id = touch->getId();
  // No handler is inserted or erased while dispatching, so indices stay valid.
  for (size_t i = 0; i < handlers_.size(); ++i) {
    // Also skips a handler that an earlier callback in this same pass removed, whose delegate may
    // already be gone.
    if (handlers_[i].removed) continue;
    if (phase == TouchPhase::Began) {
      const bool claimed = handlers_[i].delegate->touchBegan(touch);
      Handler& h = handlers_[i];
      if (!claimed) continue;
      // A claimant that removed itself gets no later phases, but its claim still hides the touch.
      if (!h.removed) h.claimed.push_back(id);
      // If A claims without swallowing and B then claims and swallows, handlers after B do not see
      // the touch, and its later phases reach A and B.
      if (h.swallows) break;
      continue;
    }
    Handler& h = handlers_[i];
    auto claim = std::find(h.claimed.begin(), h.claimed.end(), id);
    if (claim == h.claimed.end()) continue;
    // The host may reuse the id, so the claim ends with the touch; a leftover one would send this
    // handler phases of a touch it did not claim.
    if (phase != TouchPhase::Moved) h.claimed.erase(claim);
    switch (phase) {
      case TouchPhase::Moved:
        h.delegate->touchMoved(touch);
        break;
      case TouchPhase::Ended:
        h.delegate->touchEnded(touch);
        break;
      case TouchPhase::Cancelled:
        h.delegate->touchCancelled(touch);
        break;
      case TouchPhase::Began:
        break;
    }
  }
  if (outer) {
    dispatching_ = false;
    applyPending();
  }
}

}  // namespace eng
