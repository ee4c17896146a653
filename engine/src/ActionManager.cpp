#include "engine/ActionManager.h"

#include <algorithm>

#include "ActionStepTime.h"
#include "engine/Action.h"
#include "engine/Log.h"

namespace eng {

namespace {
constexpr auto kEmptySlot = [](const auto& slot) { return slot.action == nullptr; };
}  // namespace

bool ActionManager::Entry::vacant() const {
  return !paused && std::all_of(slots.begin(), slots.end(), kEmptySlot);
}

ActionManager::~ActionManager() {
  removeAllActions();
}

ActionManager::Entry* ActionManager::find(const Node* target) {
  auto it = entries_.find(target);
  return it == entries_.end() ? nullptr : &it->second;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
  auto it = entries_.find(target);
  return it == entries_.end() ? nullptr : &it->second;
}

ActionManager::Entry& ActionManager::entryFor(Node* target, bool pausedIfNew) {
  auto [it, inserted] = entries_.try_emplace(target);
  Entry& e = it->second;
  if (inserted) order_.push_back(&e);
  // A vacant entry may be left over from a node that died at this address.
  if (inserted || e.vacant()) {
    e.target = target;
    e.paused = pausedIfNew;
  }
  return e;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) {
    logLine("ActionManager::addAction: needs an action and a target; ignored");
    return;
  }
  if (action->getTarget()) {
    logLine("ActionManager::addAction: the action is already running; ignored");
    return;
  }
  Entry& e = entryFor(target, paused);
  action->retain();
  e.slots.push_back({action, updating_ ? step_ : 0});
  action->startWithTarget(target);
  if (!updating_) return;
  // Run from a call-back: it starts at the call-back's moment, inside this step.
  const auto* finite = dynamic_cast<const FiniteTimeAction*>(action);
  const bool takesTime = !finite || finite->getDuration() > 0;
  if (takesTime && round_ < kMaxChainRoundsPerStep && !e.paused) {
    action->retain();
    catchUps_.push_back({action, target, std::clamp(detail::stepTimeLeft(), 0.0, timeLeftCap_), round_ + 1});
  } else {
    // Left for the next step, which adds its dt: this one counts as the step that showed its start.
    action->skipFirstTick();
  }
}

void ActionManager::detach(Slot& slot, std::vector<Action*>& out) {
  if (!slot.action) return;
  out.push_back(slot.action);
  slot.action = nullptr;
  dirty_ = true;
}

void ActionManager::compactOutsideStep(Entry& e) {
  // Inside a step the slots' indices must stay put; outside one, emptied slots go at once, so that a
  // target whose actions come and go many times in one frame never walks a growing row of holes.
  if (!updating_) std::erase_if(e.slots, kEmptySlot);
}

void ActionManager::finishRemoval(std::vector<Action*>& removed) {
  // Stopping and releasing can run arbitrary code (a call-back's object dying), so it comes last.
  // Emptied entries are swept at the end of the next step.
  for (Action* a : removed) {
    a->stop();
    a->release();
  }
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Entry* e = find(action->getTarget());
  if (!e) return;
  std::vector<Action*> removed;
  for (Slot& slot : e->slots) {
    if (slot.action == action) {
      detach(slot, removed);
      break;
    }
  }
  compactOutsideStep(*e);
  finishRemoval(removed);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* e = find(target);
  if (!e) return;
  std::vector<Action*> removed;
  for (Slot& slot : e->slots) {
    if (slot.action && slot.action->getTag() == tag) {
      detach(slot, removed);
      break;
    }
  }
  compactOutsideStep(*e);
  finishRemoval(removed);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* e = find(target);
  if (!e) return;
  std::vector<Action*> removed;
  for (Slot& slot : e->slots) detach(slot, removed);
  compactOutsideStep(*e);
  finishRemoval(removed);
}

void ActionManager::removeAllActionsFromTargetExceptTags(Node* target, int keepTag1, int keepTag2) {
  Entry* e = find(target);
  if (!e) return;
  std::vector<Action*> removed;
  for (Slot& slot : e->slots) {
    if (slot.action && slot.action->getTag() != keepTag1 && slot.action->getTag() != keepTag2) {
      detach(slot, removed);
    }
  }
  compactOutsideStep(*e);
  finishRemoval(removed);
}

void ActionManager::removeAllActions() {
  std::vector<Action*> removed;
  for (auto& [target, e] : entries_) {
    for (Slot& slot : e.slots) detach(slot, removed);
    e.paused = false;
  }
  finishRemoval(removed);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Entry* e = find(target);
  if (!e) return nullptr;
  for (const Slot& slot : e->slots) {
    if (slot.action && slot.action->getTag() == tag) return slot.action;
  }
  return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  const Entry* e = find(target);
  if (!e) return 0;
  return static_cast<int>(
      std::count_if(e->slots.begin(), e->slots.end(), [](const Slot& s) { return s.action; }));
}

void ActionManager::pauseTarget(Node* target) {
  if (target) entryFor(target, true).paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  Entry* e = find(target);
  if (!e || !e->paused) return;
  e->paused = false;
  dirty_ = true;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  const Entry* e = find(target);
  return e && e->paused;
}

void ActionManager::update(float dt) {
  if (updating_) {
    logLine("ActionManager::update: called from inside a step; ignored");
    return;
  }
  updating_ = true;
  ++step_;
  // Slots are only nulled or appended during the step, and map entries never erased, so indices and
  // entry pointers stay valid whatever the actions do.
  const size_t targetCount = order_.size();
  for (size_t i = 0; i < targetCount; ++i) {
    Entry* e = order_[i];
    for (size_t j = 0; j < e->slots.size() && !e->paused; ++j) {
      if (!e->slots[j].action || e->slots[j].bornStep == step_) continue;
      round_ = 0;
      timeLeftCap_ = dt;
      stepSlot(*e, j, dt);
      runCatchUps();
    }
  }
  updating_ = false;
  purgeEmpty();
}

void ActionManager::stepSlot(Entry& e, size_t index, float dt) {
  Action* action = e.slots[index].action;
  action->retain();
  action->step(dt);
  if (e.slots[index].action == action && action->isDone()) {
    e.slots[index].action = nullptr;
    dirty_ = true;
    action->stop();
    action->release();
  }
  action->release();
}

void ActionManager::runCatchUps() {
  // Catching up may queue more; every action queued takes time, so each chain uses up what is left.
  for (size_t k = 0; k < catchUps_.size(); ++k) {
    const CatchUp c = catchUps_[k];
    catchUp(c);
    c.action->release();
  }
  catchUps_.clear();
}

void ActionManager::catchUp(const CatchUp& c) {
  Entry* e = find(c.target);
  // A target paused since keeps the action unstepped until it resumes.
  if (!e || e->paused) return;
  auto it =
      std::find_if(e->slots.begin(), e->slots.end(), [&](const Slot& s) { return s.action == c.action; });
  if (it == e->slots.end()) return;  // stopped before its first step
  const size_t index = static_cast<size_t>(it - e->slots.begin());
  round_ = c.round;
  timeLeftCap_ = c.timeLeft;
  {
    detail::StepTimeLeftScope atStart(c.timeLeft);
    stepSlot(*e, index, 0);
  }
  if (c.timeLeft > 0 && e->slots[index].action == c.action && !e->paused) {
    stepSlot(*e, index, static_cast<float>(c.timeLeft));
  }
}

void ActionManager::purgeEmpty() {
  if (!dirty_) return;
  dirty_ = false;
  for (auto& [target, e] : entries_) std::erase_if(e.slots, kEmptySlot);
  // The order holds the entries themselves, so it lets go of them before the map does.
  std::erase_if(order_, [](const Entry* e) { return e->vacant(); });
  std::erase_if(entries_, [](const auto& item) { return item.second.vacant(); });
}

}  // namespace eng
