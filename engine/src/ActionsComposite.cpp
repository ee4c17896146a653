#include <algorithm>

#include "ActionStepTime.h"
#include "EngineInternal.h"
#include "engine/Actions.h"
#include "engine/Log.h"

namespace eng {

using detail::autoreleased;

namespace {

// Composites are built from pairs, (((a, b), c), d); a lone action is paired with an empty delay.
template <class Pair, class MakePair>
Pair* chainOfPairs(const std::vector<FiniteTimeAction*>& actions, const char* who, MakePair makePair) {
  std::vector<FiniteTimeAction*> list;
  for (FiniteTimeAction* a : actions) {
    if (a) {
      list.push_back(a);
    } else {
      logLine("%s: null action skipped", who);
    }
  }
  if (list.empty()) {
    logLine("%s: no actions", who);
    return nullptr;
  }
  if (list.size() == 1) list.push_back(DelayTime::create(0));
  FiniteTimeAction* chain = list[0];
  for (size_t i = 1; i < list.size(); ++i) chain = autoreleased(makePair(chain, list[i]));
  return static_cast<Pair*>(chain);
}

void stopIfRunning(Action* action) {
  if (action->getTarget()) action->stop();
}

// Repeats a zero-length round once per step rather than spinning; this caps very short rounds too.
constexpr int kMaxRoundsPerStep = 100;

}  // namespace

// --- Sequence ---

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return chainOfPairs<Sequence>(actions, "Sequence::create",
                                [](FiniteTimeAction* a, FiniteTimeAction* b) { return new Sequence(a, b); });
}

Sequence::Sequence(FiniteTimeAction* first, FiniteTimeAction* second)
    : ActionInterval(first->getDuration() + second->getDuration()), actions_{first, second} {
  first->retain();
  second->retain();
  split_ = duration_ > 0 ? first->getDuration() / duration_ : 0;
}

Sequence::~Sequence() {
  actions_[0]->release();
  actions_[1]->release();
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  last_ = -1;
  lastFinished_ = false;
}

void Sequence::update(float t) {
  // After every child call: a call-back may have stopped this sequence, which must then do nothing more.
  if (!target_) return;
  int found;
  float childT;
  if (t < split_) {
    found = 0;
    childT = split_ > 0 ? t / split_ : 1;
  } else {
    found = 1;
    childT = split_ >= 1 ? 1 : (t - split_) / (1 - split_);
  }
  // The first child ends, and the second starts, at the split: that long before now.
  const double sinceSplit = found == 1 ? static_cast<double>(t - split_) * duration_ : 0;
  if (found == 1 && last_ != 1) {
    detail::StepTimeLeftScope atSplit(sinceSplit);
    // The first child ends before the second starts, even if it never got a step of its own.
    if (last_ == -1) {
      actions_[0]->startWithTarget(target_);
      if (!target_) return;
    }
    if (!(last_ == 0 && lastFinished_)) {
      actions_[0]->update(1);
      if (!target_) return;
    }
    actions_[0]->stop();
    lastFinished_ = false;
  } else if (found == 0 && last_ == 1) {
    // Going back (an ease that overshoots): undo the second child.
    actions_[1]->update(0);
    if (!target_) return;
    actions_[1]->stop();
    lastFinished_ = false;
  }
  if (found == last_ && lastFinished_) return;
  FiniteTimeAction* child = actions_[found];
  if (found != last_) {
    last_ = found;
    child->startWithTarget(target_);
    if (!target_) return;
  }
  {
    // A child that takes time has got as far as the sequence; one that takes none is still at its start.
    detail::StepTimeLeftScope atChild(child->getDuration() > 0 ? 0 : sinceSplit);
    child->update(childT);
  }
  if (!target_) return;
  lastFinished_ = childT >= 1 || child->getDuration() <= 0;
}

void Sequence::stop() {
  if (last_ >= 0) stopIfRunning(actions_[last_]);
  ActionInterval::stop();
}

void Sequence::prefetchParts(int depth) const {
  prefetchPart(actions_[0], depth);
  prefetchPart(actions_[1], depth);
}

Sequence* Sequence::clone() const {
  return autoreleased(new Sequence(actions_[0]->clone(), actions_[1]->clone()));
}

Sequence* Sequence::reverse() const {
  FiniteTimeAction* second = actions_[1]->reverse();
  FiniteTimeAction* first = actions_[0]->reverse();
  if (!first || !second) return nullptr;
  return autoreleased(new Sequence(second, first));
}

// --- Spawn ---

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return chainOfPairs<Spawn>(actions, "Spawn::create",
                             [](FiniteTimeAction* a, FiniteTimeAction* b) { return new Spawn(a, b); });
}

Spawn::Spawn(FiniteTimeAction* one, FiniteTimeAction* two)
    : ActionInterval(std::max(one->getDuration(), two->getDuration())), one_(one), two_(two) {
  // The shorter one waits out the rest, so both can follow the same progress.
  const float d1 = one->getDuration(), d2 = two->getDuration();
  if (d1 > d2) two_ = Sequence::create({two, DelayTime::create(d1 - d2)});
  if (d2 > d1) one_ = Sequence::create({one, DelayTime::create(d2 - d1)});
  one_->retain();
  two_->retain();
}

Spawn::~Spawn() {
  one_->release();
  two_->release();
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  one_->startWithTarget(target);
  if (target_) two_->startWithTarget(target);
}

void Spawn::update(float t) {
  if (!target_) return;
  one_->update(t);
  if (!target_) return;
  two_->update(t);
}

void Spawn::stop() {
  stopIfRunning(one_);
  stopIfRunning(two_);
  ActionInterval::stop();
}

void Spawn::prefetchParts(int depth) const {
  prefetchPart(one_, depth);
  prefetchPart(two_, depth);
}

Spawn* Spawn::clone() const {
  return autoreleased(new Spawn(one_->clone(), two_->clone()));
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  if (!action) {
    logLine("Repeat::create: null action");
    return nullptr;
  }
  return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {
  inner_->retain();
}

Repeat::~Repeat() {
  inner_->release();
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  total_ = 0;
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
  if (!target_ || total_ >= times_) return;
  const float rounds = t * static_cast<float>(times_);
  while (total_ < times_ && (t >= 1 || rounds >= static_cast<float>(total_ + 1))) {
    // This round ended, and the next began, that long before now.
    detail::StepTimeLeftScope roundEnd(static_cast<double>(rounds - static_cast<float>(total_ + 1)) *
                                       inner_->getDuration());
    inner_->update(1);
    if (!target_) return;
    inner_->stop();
    ++total_;
    if (total_ < times_) {
      inner_->startWithTarget(target_);
      if (!target_) return;
    }
  }
  if (total_ < times_) inner_->update(rounds - static_cast<float>(total_));
}

void Repeat::stop() {
  stopIfRunning(inner_);
  ActionInterval::stop();
}

void Repeat::prefetchParts(int depth) const {
  prefetchPart(inner_, depth);
}

bool Repeat::isDone() const {
  return total_ >= times_;
}

Repeat* Repeat::clone() const {
  return autoreleased(new Repeat(inner_->clone(), times_));
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!action) {
    logLine("RepeatForever::create: null action");
    return nullptr;
  }
  return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) {
  inner_->retain();
}

RepeatForever::~RepeatForever() {
  inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::skipFirstTick() {
  inner_->skipFirstTick();
}

void RepeatForever::step(float dt) {
  if (!target_) return;
  inner_->step(dt);
  for (int round = 0; target_ && inner_->isDone() && round < kMaxRoundsPerStep; ++round) {
    const float overflow = inner_->getElapsed() - inner_->getDuration();
    inner_->startWithTarget(target_);
    if (inner_->getDuration() <= 0) break;
    // The new round shows its start where the old one ended, then takes the time the old one overran.
    {
      detail::StepTimeLeftScope atStart(overflow);
      inner_->step(0);
    }
    if (target_) inner_->step(overflow);
  }
}

void RepeatForever::prefetchParts(int depth) const {
  prefetchPart(inner_, depth);
}

void RepeatForever::stop() {
  stopIfRunning(inner_);
  Action::stop();
}

}  // namespace eng
