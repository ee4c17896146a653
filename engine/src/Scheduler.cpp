#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace eng {
namespace {

bool runsBefore(int priorityA, uint64_t orderA, int priorityB, uint64_t orderB) {
  return priorityA != priorityB ? priorityA < priorityB : orderA < orderB;
}

}  // namespace

Scheduler::TargetEntry* Scheduler::find(const Node* target) {
  auto it = targets_.find(target);
  return it == targets_.end() ? nullptr : &it->second;
}

const Scheduler::TargetEntry* Scheduler::find(const Node* target) const {
  auto it = targets_.find(target);
  return it == targets_.end() ? nullptr : &it->second;
}

Scheduler::TargetEntry& Scheduler::entryFor(Node* target, bool pausedIfNew) {
  auto [it, inserted] = targets_.try_emplace(target);
  TargetEntry& e = it->second;
  if (inserted) timerOrder_.push_back(target);
  const bool vacant = !e.hasUpdate && !e.paused &&
                      std::all_of(e.timers.begin(), e.timers.end(), [](const auto& t) { return t->removed; });
  if (inserted || vacant) {
    // A vacant entry may be left over from a node that died at this address during the step.
    e.target = target;
    e.paused = pausedIfNew;
  }
  return e;
}

void Scheduler::insertUpdate(const UpdateSlot& slot) {
  auto at =
      std::upper_bound(updates_.begin(), updates_.end(), slot, [](const UpdateSlot& a, const UpdateSlot& b) {
        return runsBefore(a.priority, a.order, b.priority, b.order);
      });
  updates_.insert(at, slot);
}

void Scheduler::removeUpdateSlot(const Node* target) {
  const TargetEntry* e = find(target);
  if (!e) return;
  // The sorted list finds the slot by its priority and order; only a step's new slots are searched.
  const UpdateSlot probe{nullptr, e->priority, e->updateOrder};
  auto at =
      std::lower_bound(updates_.begin(), updates_.end(), probe, [](const UpdateSlot& a, const UpdateSlot& b) {
        return runsBefore(a.priority, a.order, b.priority, b.order);
      });
  if (at != updates_.end() && at->target == target && at->order == e->updateOrder) at->removed = true;
  for (UpdateSlot& slot : pendingUpdates_) {
    if (slot.target == target) slot.removed = true;
  }
}

void Scheduler::changed() {
  dirty_ = true;
  ++removedSincePurge_;
  // Sweeping after every removal made many removals quadratic; removed entries are skipped until the
  // step ends or they outnumber the live ones, so each removal costs constant time on average.
  if (!updating_ && removedSincePurge_ > kPurgeSlack + targets_.size()) purgeRemoved();
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
  if (!target) return;
  TargetEntry& e = entryFor(target, paused);
  if (e.hasUpdate) {
    if (e.priority == priority) return;
    removeUpdateSlot(target);
    dirty_ = true;
  }
  e.hasUpdate = true;
  e.priority = priority;
  e.updateOrder = ++nextOrder_;
  const UpdateSlot slot{target, priority, e.updateOrder};
  if (updating_) {
    pendingUpdates_.push_back(slot);
  } else {
    insertUpdate(slot);
  }
}

void Scheduler::unscheduleUpdate(Node* target) {
  TargetEntry* e = find(target);
  if (!e || !e->hasUpdate) return;
  e->hasUpdate = false;
  removeUpdateSlot(target);
  changed();
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                         bool paused) {
  if (!target || !fn) {
    logLine("Scheduler::schedule: '%s' needs a target and a function; ignored", key.c_str());
    return;
  }
  TargetEntry& e = entryFor(target, paused);
  float elapsed = 0;
  for (auto& timer : e.timers) {
    if (timer->removed || timer->key != key) continue;
    // The replacement keeps the time already gathered; the old call may be running right now,
    // so it is retired rather than overwritten.
    elapsed = timer->elapsed;
    timer->removed = true;
    dirty_ = true;
  }
  e.timers.push_back(std::make_unique<Timer>(
      Timer{key, std::move(fn), std::max(0.0f, interval), elapsed, false, updating_ ? step_ : 0}));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  TargetEntry* e = find(target);
  if (!e) return;
  for (auto& timer : e->timers) {
    if (!timer->removed && timer->key == key) {
      timer->removed = true;
      changed();
    }
  }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  const TargetEntry* e = find(target);
  if (!e) return false;
  return std::any_of(e->timers.begin(), e->timers.end(),
                     [&key](const auto& t) { return !t->removed && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(Node* target) {
  TargetEntry* e = find(target);
  if (!e) return;
  for (auto& timer : e->timers) timer->removed = true;
  if (e->hasUpdate) {
    e->hasUpdate = false;
    removeUpdateSlot(target);
  }
  changed();
}

void Scheduler::unscheduleAll() {
  for (auto& [target, e] : targets_) {
    for (auto& timer : e.timers) timer->removed = true;
    e.hasUpdate = false;
    e.paused = false;
  }
  for (auto* list : {&updates_, &pendingUpdates_}) {
    for (UpdateSlot& slot : *list) slot.removed = true;
  }
  changed();
}

void Scheduler::pauseTarget(Node* target) {
  if (target) entryFor(target, true).paused = true;
}

void Scheduler::resumeTarget(Node* target) {
  TargetEntry* e = find(target);
  if (!e || !e->paused) return;
  e->paused = false;
  changed();
}

bool Scheduler::isTargetPaused(const Node* target) const {
  const TargetEntry* e = find(target);
  return e && e->paused;
}

void Scheduler::update(float dt) {
  if (updating_) {
    logLine("Scheduler::update: called from inside a step; ignored");
    return;
  }
  updating_ = true;
  ++step_;
  if (actions_) actions_->update(dt);
  runUpdates(dt);
  runTimers(dt);
  updating_ = false;
  if (dirty_ || !pendingUpdates_.empty()) {
    dirty_ = true;
    purgeRemoved();
  }
}

void Scheduler::runUpdates(float dt) {
  // No slot is inserted or erased during the step, so indices stay valid.
  for (size_t i = 0; i < updates_.size(); ++i) {
    if (updates_[i].removed) continue;
    Node* target = updates_[i].target;
    const TargetEntry* e = find(target);
    if (!e || e->paused) continue;
    RefPtr<Node> keep(target);
    target->update(dt);
  }
}

void Scheduler::runTimers(float dt) {
  const size_t targetCount = timerOrder_.size();
  for (size_t i = 0; i < targetCount; ++i) {
    Node* target = timerOrder_[i];
    TargetEntry* e = find(target);
    if (!e) continue;
    for (size_t j = 0; j < e->timers.size() && !e->paused; ++j) {
      Timer* timer = e->timers[j].get();
      if (timer->removed || timer->bornStep == step_) continue;
      timer->elapsed += dt;
      if (timer->elapsed < timer->interval) continue;
      const float elapsed = timer->elapsed;
      timer->elapsed = 0;
      RefPtr<Node> keep(e->target);
      timer->fn(elapsed);
    }
  }
}

void Scheduler::purgeRemoved() {
  if (purging_) return;  // the running purge sees dirty_ and goes round again
  purging_ = true;
  removedSincePurge_ = 0;
  while (dirty_) {
    dirty_ = false;
    // Freed functions may hold the last reference to a node, whose death calls back in here;
    // they are destroyed only once the tables are consistent again.
    std::vector<std::unique_ptr<Timer>> graveyard;
    std::erase_if(updates_, [](const UpdateSlot& s) { return s.removed; });
    std::vector<UpdateSlot> pending;
    pending.swap(pendingUpdates_);
    for (const UpdateSlot& slot : pending) {
      if (!slot.removed) insertUpdate(slot);
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
      TargetEntry& e = it->second;
      for (auto& timer : e.timers) {
        if (timer->removed) graveyard.push_back(std::move(timer));
      }
      std::erase_if(e.timers, [](const auto& t) { return t == nullptr; });
      if (e.timers.empty() && !e.hasUpdate && !e.paused) {
        it = targets_.erase(it);
      } else {
        ++it;
      }
    }
    std::erase_if(timerOrder_, [this](const Node* t) { return targets_.find(t) == targets_.end(); });
    graveyard.clear();
  }
  purging_ = false;
}

}  // namespace eng
