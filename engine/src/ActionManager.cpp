#include "engine/ActionManager.h"

#include <algorithm>

#include "ActionStepTime.h"
#include "engine/Action.h"
#include "engine/Log.h"

namespace eng {

namespace {
constexpr auto kEmptySlot = [](const auto& slot) { return slot.action == nullptr; };
}  // namespace

bool ActionManager::Running::idle() const {
  return std::all_of(slots.begin(), slots.end(), kEmptySlot);
}

ActionManager::~ActionManager() {
  removeAllActions();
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
  Entry& e = table_.claim(target, paused);
  action->retain();
  e.work.slots.push_back({action, updating_ ? step_ : 0});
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

void ActionManager::detach(Entry& e, Slot& slot, std::vector<Action*>& out) {
  if (!slot.action) return;
  out.push_back(slot.action);
  slot.action = nullptr;
  emptied_.push_back(e.target);
}

void ActionManager::compactOutsideStep(Entry& e) {
  // Inside a step the slots' indices must stay put; outside one, emptied slots go at once, so that a
  // target whose actions come and go many times in one frame never walks a growing row of holes.
  if (!updating_) std::erase_if(e.work.slots, kEmptySlot);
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
  Entry* e = table_.find(action->getTarget());
  if (!e) return;
  std::vector<Action*> removed;
  for (Slot& slot : e->work.slots) {
    if (slot.action == action) {
      detach(*e, slot, removed);
      break;
    }
  }
  compactOutsideStep(*e);
  finishRemoval(removed);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* e = table_.find(target);
  if (!e) return;
  std::vector<Action*> removed;
  for (Slot& slot : e->work.slots) {
    if (slot.action && slot.action->getTag() == tag) {
      detach(*e, slot, removed);
      break;
    }
  }
  compactOutsideStep(*e);
  finishRemoval(removed);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* e = table_.find(target);
  if (!e) return;
  std::vector<Action*> removed;
  for (Slot& slot : e->work.slots) detach(*e, slot, removed);
  compactOutsideStep(*e);
  finishRemoval(removed);
}

void ActionManager::removeAllActionsFromTargetExceptTags(Node* target, int keepTag1, int keepTag2) {
  Entry* e = table_.find(target);
  if (!e) return;
  std::vector<Action*> removed;
  for (Slot& slot : e->work.slots) {
    if (slot.action && slot.action->getTag() != keepTag1 && slot.action->getTag() != keepTag2) {
      detach(*e, slot, removed);
    }
  }
  compactOutsideStep(*e);
  finishRemoval(removed);
}

void ActionManager::removeAllActions() {
  std::vector<Action*> removed;
  for (size_t i = 0; i < table_.rowCount(); ++i) {
    Entry& e = table_.row(i);
    for (Slot& slot : e.work.slots) detach(e, slot, removed);
    if (e.paused) emptied_.push_back(e.target);
    e.paused = false;
  }
  finishRemoval(removed);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Entry* e = table_.find(target);
  if (!e) return nullptr;
  for (const Slot& slot : e->work.slots) {
    if (slot.action && slot.action->getTag() == tag) return slot.action;
  }
  return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  const Entry* e = table_.find(target);
  if (!e) return 0;
  return static_cast<int>(
      std::count_if(e->work.slots.begin(), e->work.slots.end(), [](const Slot& s) { return s.action; }));
}

void ActionManager::pauseTarget(Node* target) {
  if (target) table_.pause(target);
}

void ActionManager::resumeTarget(Node* target) {
  if (table_.resume(target)) emptied_.push_back(target);
}

bool ActionManager::isTargetPaused(const Node* target) const {
  return table_.isPaused(target);
}

void ActionManager::update(float dt) {
  if (updating_) {
    logLine("ActionManager::update: called from inside a step; ignored");
    return;
  }
  updating_ = true;
  ++step_;
  // Slots are only nulled or appended during the step, and entries never dropped, so indices and entry
  // references stay valid whatever the actions do.
  const size_t rowCount = table_.rowCount();
  for (size_t i = 0; i < rowCount; ++i) {
    if (rowCount >= kPrefetchFromTargets) prefetchAhead(i, rowCount);
    Entry& e = table_.row(i);
    for (size_t j = 0; j < e.work.slots.size() && !e.paused; ++j) {
      if (!e.work.slots[j].action || e.work.slots[j].bornStep == step_) continue;
      round_ = 0;
      timeLeftCap_ = dt;
      stepSlot(e, j, dt);
      runCatchUps();
    }
  }
  updating_ = false;
  purgeEmpty();
}

void ActionManager::prefetchAhead(size_t row, size_t rowCount) {
  // Nodes, slot lists and actions are scattered through memory, and a step of many targets that outgrow
  // the caches would wait on each in turn. Targets ahead are asked for one level at a time, each level
  // some targets after the one that points to it, so that it has arrived: the slot list, the actions in
  // it and the node, then the actions those drive, then theirs.
  const auto ahead = [&](size_t by) { return row + by < rowCount ? &table_.row(row + by) : nullptr; };
  if (const Entry* e = ahead(kSlotsAhead)) __builtin_prefetch(e->work.slots.data());
  if (const Entry* e = ahead(kActionsAhead)) {
    __builtin_prefetch(e->target);
    __builtin_prefetch(reinterpret_cast<const char*>(e->target) + 64);
    for (const Slot& slot : e->work.slots) __builtin_prefetch(slot.action);
  }
  if (const Entry* e = ahead(kPartsAhead)) {
    for (const Slot& slot : e->work.slots) {
      if (slot.action) slot.action->prefetchParts(0);
    }
  }
  if (const Entry* e = ahead(kPartsOfPartsAhead)) {
    for (const Slot& slot : e->work.slots) {
      if (slot.action) slot.action->prefetchParts(1);
    }
  }
}

void ActionManager::stepSlot(Entry& e, size_t index, float dt) {
  Action* action = e.work.slots[index].action;
  action->retain();
  action->step(dt);
  if (e.work.slots[index].action == action && action->isDone()) {
    e.work.slots[index].action = nullptr;
    emptied_.push_back(e.target);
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
  Entry* e = table_.find(c.target);
  // A target paused since keeps the action unstepped until it resumes.
  if (!e || e->paused) return;
  auto& slots = e->work.slots;
  auto it = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.action == c.action; });
  if (it == slots.end()) return;  // stopped before its first step
  const size_t index = static_cast<size_t>(it - slots.begin());
  round_ = c.round;
  timeLeftCap_ = c.timeLeft;
  {
    detail::StepTimeLeftScope atStart(c.timeLeft);
    stepSlot(*e, index, 0);
  }
  if (c.timeLeft > 0 && slots[index].action == c.action && !e->paused) {
    stepSlot(*e, index, static_cast<float>(c.timeLeft));
  }
}

void ActionManager::purgeEmpty() {
  for (const Node* target : emptied_) {
    if (Entry* e = table_.find(target)) std::erase_if(e->work.slots, kEmptySlot);
  }
  for (const Node* target : emptied_) table_.dropIfVacant(target);
  emptied_.clear();
}

}  // namespace eng
