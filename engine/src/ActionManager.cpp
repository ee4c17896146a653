#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"

namespace eng {

bool ActionManager::Entry::vacant() const {
  return !paused &&
         std::all_of(slots.begin(), slots.end(), [](const Slot& s) { return s.action == nullptr; });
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
  if (inserted) order_.push_back(target);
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
  // Run from a call-back: this step shows its start, so chains of actions keep their pace.
  if (updating_) action->skipFirstTick();
}

void ActionManager::detach(Slot& slot, std::vector<Action*>& out) {
  if (!slot.action) return;
  out.push_back(slot.action);
  slot.action = nullptr;
  dirty_ = true;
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
  finishRemoval(removed);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* e = find(target);
  if (!e) return;
  std::vector<Action*> removed;
  for (Slot& slot : e->slots) detach(slot, removed);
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
    Entry* e = find(order_[i]);
    if (!e) continue;
    for (size_t j = 0; j < e->slots.size() && !e->paused; ++j) {
      Action* action = e->slots[j].action;
      if (!action || e->slots[j].bornStep == step_) continue;
      action->retain();
      action->step(dt);
      if (e->slots[j].action == action && action->isDone()) {
        e->slots[j].action = nullptr;
        dirty_ = true;
        action->stop();
        action->release();
      }
      action->release();
    }
  }
  updating_ = false;
  purgeEmpty();
}

void ActionManager::purgeEmpty() {
  if (!dirty_) return;
  dirty_ = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    std::erase_if(it->second.slots, [](const Slot& s) { return s.action == nullptr; });
    if (it->second.vacant()) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(order_, [this](const Node* t) { return entries_.find(t) == entries_.end(); });
}

}  // namespace eng
