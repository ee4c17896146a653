#pragma once
// The concrete actions the game runs on its nodes. Every create() returns an autoreleased action.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Types.h"

namespace eng {

class Animation;
class SpriteFrame;

// --- intervals on the node's transform and colour ---
class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, Vec2 to);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveTo* clone() const override;

 protected:
  MoveTo(float duration, Vec2 to) : ActionInterval(duration), end_(to) {}
  Vec2 start_, end_, delta_;
};

class MoveBy : public MoveTo {
 public:
  static MoveBy* create(float duration, Vec2 by);
  void startWithTarget(Node* target) override;
  MoveBy* clone() const override;
  MoveBy* reverse() const override;

 private:
  MoveBy(float duration, Vec2 by) : MoveTo(duration, {}), by_(by) {}
  Vec2 by_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float sx, float sy);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;

 private:
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
  float startX_ = 1, startY_ = 1, endX_, endY_;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override;

 protected:
  FadeTo(float duration, uint8_t to) : ActionInterval(duration), to_(to) {}
  uint8_t from_ = 0, to_;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  FiniteTimeAction* reverse() const override;

 private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
  FiniteTimeAction* reverse() const override;

 private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class RotateTo : public ActionInterval {
 public:
  // Turns the shorter way to the angle (degrees, clockwise).
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override;

 private:
  RotateTo(float duration, float degrees) : ActionInterval(duration), to_(degrees) {}
  float to_, start_ = 0, delta_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override;
  RotateBy* reverse() const override;

 private:
  RotateBy(float duration, float degrees) : ActionInterval(duration), by_(degrees) {}
  float by_, start_ = 0;
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintTo* clone() const override;

 private:
  TintTo(float duration, Color3B to) : ActionInterval(duration), to_(to) {}
  Color3B from_, to_;
};

struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

// Cubic Bezier from the position at start; BezierBy's points are relative to it.
class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  BezierBy* clone() const override;

 protected:
  BezierBy(float duration, const BezierConfig& c) : ActionInterval(duration), config_(c) {}
  BezierConfig config_;
  Vec2 start_;
  Vec2 final_;  // where update(1) puts the node, exactly
};

class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  BezierTo* clone() const override;

 private:
  BezierTo(float duration, const BezierConfig& c) : BezierBy(duration, c), absolute_(c) {}
  BezierConfig absolute_;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;

 private:
  explicit DelayTime(float d) : ActionInterval(d) {}
};

// Shows the frames of an animation in turn, each for the animation's delay.
class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  ~Animate() override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Animate* clone() const override;
  Animation* getAnimation() const { return animation_; }

 private:
  explicit Animate(Animation* animation);
  Animation* animation_;             // retained
  SpriteFrame* original_ = nullptr;  // retained while running, when the animation restores it
  int lastFrame_ = -1;
};

// Moves a progress timer's percentage.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percent);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ProgressTo* clone() const override;

 private:
  ProgressTo(float duration, float to) : ActionInterval(duration), to_(to) {}
  float from_ = 0, to_;
};

// --- instants ---
class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
  Show* clone() const override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
  Hide* clone() const override;
};

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn);
  void update(float t) override;
  CallFunc* clone() const override;

 private:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  std::function<void()> fn_;
};

// Call-back receiving the node running the action.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> fn);
  void update(float t) override;
  CallFuncN* clone() const override;

 private:
  explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
  std::function<void(Node*)> fn_;
};

// Call-back with an object argument, kept alive by the action (may be null).
class CallFuncO : public ActionInstant {
 public:
  static CallFuncO* create(std::function<void(Ref*)> fn, Ref* object);
  ~CallFuncO() override;
  void update(float t) override;
  CallFuncO* clone() const override;

 private:
  CallFuncO(std::function<void(Ref*)> fn, Ref* object);
  std::function<void(Ref*)> fn_;
  Ref* object_;
};

// --- composites ---
// Runs its actions one after another; each child gets its final update before the next starts, even
// when one step spans several children. An empty list gives null.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  ~Sequence() override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  void prefetchParts(int depth) const override;
  Sequence* clone() const override;
  Sequence* reverse() const override;

 private:
  Sequence(FiniteTimeAction* first, FiniteTimeAction* second);
  FiniteTimeAction* actions_[2];  // retained
  float split_ = 0;
  int8_t last_ = -1;           // the child that ran last; small, so that a sequence fits in 64 bytes
  bool lastFinished_ = false;  // the current child has had its final update
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  ~Spawn() override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  void prefetchParts(int depth) const override;
  Spawn* clone() const override;

 private:
  Spawn(FiniteTimeAction* one, FiniteTimeAction* two);
  FiniteTimeAction* one_;  // retained
  FiniteTimeAction* two_;  // retained
};

// Runs the action `times` times; one step may complete several rounds.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  ~Repeat() override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  void prefetchParts(int depth) const override;
  bool isDone() const override;
  Repeat* clone() const override;

 private:
  Repeat(FiniteTimeAction* action, unsigned times);
  FiniteTimeAction* inner_;  // retained
  unsigned times_;
  unsigned total_ = 0;  // completed rounds
};

// Restarts the action whenever it ends, carrying the time that overran into the next round.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;
  void startWithTarget(Node* target) override;
  void skipFirstTick() override;
  void step(float dt) override;
  void stop() override;
  void prefetchParts(int depth) const override;
  bool isDone() const override { return false; }
  ActionInterval* getInnerAction() const { return inner_; }

 private:
  explicit RepeatForever(ActionInterval* action);
  ActionInterval* inner_;  // retained
};

// --- easing: wraps an interval and remaps its progress ---
class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void prefetchParts(int depth) const override;
  ActionInterval* getInnerAction() const { return inner_; }

 protected:
  explicit ActionEase(ActionInterval* inner);
  virtual float ease(float t) const = 0;
  ActionInterval* inner_;  // retained
};

enum class EaseKind { In, Out, InOut, SineIn, SineOut, SineInOut };

// In/Out/InOut use t^rate; the sine kinds ignore the rate.
class Ease : public ActionEase {
 public:
  static Ease* create(EaseKind kind, ActionInterval* inner, float rate = 2.0f);
  Ease* clone() const override;
  EaseKind getKind() const { return kind_; }

 protected:
  float ease(float t) const override;

 private:
  Ease(EaseKind kind, ActionInterval* inner, float rate) : ActionEase(inner), kind_(kind), rate_(rate) {}
  EaseKind kind_;
  float rate_;
};

// Shorthands in the classic names.
inline Ease* EaseIn(ActionInterval* a, float rate) {
  return Ease::create(EaseKind::In, a, rate);
}
inline Ease* EaseOut(ActionInterval* a, float rate) {
  return Ease::create(EaseKind::Out, a, rate);
}
inline Ease* EaseInOut(ActionInterval* a, float rate) {
  return Ease::create(EaseKind::InOut, a, rate);
}
inline Ease* EaseSineIn(ActionInterval* a) {
  return Ease::create(EaseKind::SineIn, a);
}
inline Ease* EaseSineOut(ActionInterval* a) {
  return Ease::create(EaseKind::SineOut, a);
}
inline Ease* EaseSineInOut(ActionInterval* a) {
  return Ease::create(EaseKind::SineInOut, a);
}

}  // namespace eng
