#pragma once
// Touches and the targeted touch dispatcher: handlers in priority order (lower first), claiming and
// swallowing.
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch : public Ref {
 public:
  Touch(int id, Vec2 designLocation, Vec2 viewLocation)
      : id_(id),
        location_(designLocation),
        start_(designLocation),
        previous_(designLocation),
        view_(viewLocation) {}
  int getId() const { return id_; }
  // Design units, y up.
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  // Pixels of the frame, y down.
  Vec2 getLocationInView() const { return view_; }
  void moveTo(Vec2 designLocation, Vec2 viewLocation) {
    previous_ = location_;
    location_ = designLocation;
    view_ = viewLocation;
  }

 private:
  int id_;
  Vec2 location_, start_, previous_, view_;
};

class TouchDelegate {
 public:
  virtual ~TouchDelegate();
  // Returning true claims the touch: only claimants receive its later phases.
  virtual bool touchBegan(Touch* touch) = 0;
  virtual void touchMoved(Touch* touch) { (void)touch; }
  virtual void touchEnded(Touch* touch) { (void)touch; }
  virtual void touchCancelled(Touch* touch) { (void)touch; }
};

class TouchDispatcher {
 public:
  // Changes made while a touch is being dispatched take effect after it: a handler added then first sees
  // the next touch; one removed then is called no more (it may be on its way out), yet a claim it made
  // stands, so a swallowing claimant that removes itself in its began still hides the touch from those
  // below.
  void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
  void removeDelegate(TouchDelegate* delegate);
  void removeAllDelegates();
  bool hasDelegate(const TouchDelegate* delegate) const;
  // Off: touches are dropped until it is turned on again; a touch in progress is cancelled first, so its
  // claimants end their press.
  void setDispatchEvents(bool on);
  bool isDispatchingEvents() const { return enabled_; }

  // Entry for hosts: a touch in frame pixels (y down); converted to design units by the director.
  void handleTouch(TouchPhase phase, int id, Vec2 viewPixels);
  // Same, already in design units (tests).
  void handleTouchAt(TouchPhase phase, int id, Vec2 designLocation);
  ~TouchDispatcher();

 private:
  struct Handler {
    TouchDelegate* delegate;
    int priority;
    bool swallows;
    std::vector<int> claimed;  // ids of touches this handler claimed
    bool removed = false;
  };
  struct PendingChange {
    bool add;
    TouchDelegate* delegate;
    int priority;
    bool swallows;
  };
  void handle(TouchPhase phase, int id, Vec2 design, Vec2 view);
  void dispatch(TouchPhase phase, Touch* touch);
  void applyPending();
  std::vector<Handler> handlers_;
  std::vector<PendingChange> pending_;
  std::vector<Touch*> active_;
  bool dispatching_ = false;
  bool enabled_ = true;
};

}  // namespace eng
