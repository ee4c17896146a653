#pragma once
// Action base classes with the classic timing rules: an action is started on its target when it is run,
// gets update(t) with t in 0..1 on each step, and finishes with update(1) in the step that reaches its end.
// Timing, step by step:
// - instant actions do nothing at runAction; they fire (update(1)) in the first step;
// - interval actions: the first step after the start shows t = 0 and ignores its dt; every later step adds
//   its dt, so a 1 s action run at 60 steps a second ends in the 61st step (one step late, as classic
//   engines do). A zero-length interval gets update(1) in its first step;
// - an action run while actions are being stepped (from a call-back) starts at the call-back's moment:
//   it shows t = 0 right after the action that fired it and then takes the part of the step left past
//   that moment (what the finished action overran), so a chain "wait d, then run this again" keeps its
//   rate. An action that takes no time, or a chain that has caught up many rounds in one step, waits for
//   the next step instead, which then adds its dt (see ActionManager);
// - composites drive their children through update(t) only, so a child inside a sequence has no extra
//   step of delay.
#include <cstddef>

#include "engine/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
 public:
  // Actions are made in SceneMemory, so the step reads them in the order they were made.
  static void* operator new(size_t bytes);
  static void operator delete(void* block, size_t bytes);
  virtual void startWithTarget(Node* target) { target_ = target; }
  virtual void stop() { target_ = nullptr; }
  virtual bool isDone() const = 0;
  // dt in seconds.
  virtual void step(float dt) = 0;
  // t: 0..1 progress.
  virtual void update(float t) { (void)t; }
  // Called after startWithTarget when the start counts as already shown: the next step adds its dt.
  virtual void skipFirstTick() {}
  // Asks the memory for the actions this one drives, and for theirs `depth` levels further down, so that
  // a step reaching them later finds them in the cache. Composites only; this one must be there already.
  virtual void prefetchParts(int depth) const { (void)depth; }
  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  static constexpr int kInvalidTag = -1;

 protected:
  static void prefetchPart(const Action* part, int depth) {
    __builtin_prefetch(part);
    if (depth > 0) part->prefetchParts(depth - 1);
  }
  // The tag first, in the padding after the reference count: every action is 8 bytes smaller, and the step
  // reads fewer lines of memory.
  int tag_ = kInvalidTag;
  Node* target_ = nullptr;  // not retained: the target's action list goes with it
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }
  // A fresh, autoreleased copy in its start state, for composites and repeats.
  virtual FiniteTimeAction* clone() const = 0;
  virtual FiniteTimeAction* reverse() const { return nullptr; }

 protected:
  float duration_ = 0;
};

// Fires in the first step that reaches it.
class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return done_; }
  void step(float dt) override;
  void startWithTarget(Node* target) override;

 protected:
  bool done_ = false;
};

class ActionInterval : public FiniteTimeAction {
 public:
  bool isDone() const override { return elapsed_ >= duration_; }
  void step(float dt) override;
  void startWithTarget(Node* target) override;
  void skipFirstTick() override { firstTick_ = false; }
  float getElapsed() const { return static_cast<float>(elapsed_); }

 protected:
  explicit ActionInterval(float duration);
  bool firstTick_ = true;  // first, in the padding after the duration
  // Summed in double: in float, 135 steps of 1/60 s fall short of 2.25 s and the end comes a step late.
  double elapsed_ = 0;
};

}  // namespace eng
