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

bool Scheduler::Schedules::idle() const {
  return !hasUpdate && std::all_of(timers.begin(), timers.end(), [](const auto& t) { return t->removed; });
}

void Scheduler::insertUpdate(const UpdateSlot& slot) {
  auto at =
      std::upper_bound(updates_.begin(), updates_.end(), slot, [](const UpdateSlot& a, const UpdateSlot& b) {
        return runsBefore(a.priority, a.order, b.priority, b.order);
      });
  updates_.insert(at, slot);
}

void Scheduler::removeUpdateSlot(const Node* target) {
  const TargetEntry* e = table_.find(target);
  if (!e) return;
  // The sorted list finds the slot by its priority and order; only a step's new slots are searched.
  const UpdateSlot probe{nullptr, e->work.priority, e->work.updateOrder};
  auto at =
      std::lower_bound(updates_.begin(), updates_.end(), probe, [](const UpdateSlot& a, const UpdateSlot& b) {
        return runsBefore(a.priority, a.order, b.priority, b.order);
      });
  if (at != updates_.end() && at->target == target && at->order == e->work.updateOrder) at->removed = true;
  for (UpdateSlot& slot : pendingUpdates_) {
    if (slot.target == target) slot.removed = true;
  }
}

void Scheduler::changed() {
  dirty_ = true;
  ++removedSincePurge_;
  // Sweeping after every removal made many removals quadratic; removed entries are skipped until the
  // step ends or they outnumber the live ones, so each removal costs constant time on average.
  if (!updating_ && removedSincePurge_ > kPurgeSlack + table_.size()) purgeRemoved();
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
  if (!target) return;
  TargetEntry& e = table_.claim(target, paused);
  Schedules& s = e.work;
  if (s.hasUpdate) {
    if (s.priority == priority) return;
    removeUpdateSlot(target);
    dirty_ = true;
  }
  s.hasUpdate = true;
  s.priority = priority;
  s.updateOrder = ++nextOrder_;
  const UpdateSlot slot{target, priority, s.updateOrder};
  if (updating_) {
    pendingUpdates_.push_back(slot);
  } else {
    insertUpdate(slot);
  }
}

void Scheduler::unscheduleUpdate(Node* target) {
  TargetEntry* e = table_.find(target);
  if (!e || !e->work.hasUpdate) return;
  e->work.hasUpdate = false;
  removeUpdateSlot(target);
  changed();
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                         bool paused) {
  if (!target || !fn) {
    logLine("Scheduler::schedule: '%s' needs a target and a function; ignored", key.c_str());
    return;
  }
  TargetEntry& e = table_.claim(target, paused);
  float elapsed = 0;
  for (auto& timer : e.work.timers) {
    if (timer->removed || timer->key != key) continue;
    // The replacement keeps the time already gathered; the old call may be running right now,
    // so it is retired rather than overwritten.
    elapsed = timer->elapsed;
    timer->removed = true;
    dirty_ = true;
  }
  e.work.timers.push_back(std::make_unique<Timer>(
      Timer{key, std::move(fn), std::max(0.0f, interval), elapsed, false, updating_ ? step_ : 0}));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  TargetEntry* e = table_.find(target);
  if (!e) return;
  for (auto& timer : e->work.timers) {
    if (!timer->removed && timer->key == key) {
      timer->removed = true;
      changed();
    }
  }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  const TargetEntry* e = table_.find(target);
  if (!e) return false;
  return std::any_of(e->work.timers.begin(), e->work.timers.end(),
                     [&key](const auto& t) { return !t->removed && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(Node* target) {
  TargetEntry* e = table_.find(target);
  if (!e) return;
  for (auto& timer : e->work.timers) timer->removed = true;
  if (e->work.hasUpdate) {
    e->work.hasUpdate = false;
    removeUpdateSlot(target);
  }
  changed();
}

void Scheduler::unscheduleAll() {
  for (size_t i = 0; i < table_.rowCount(); ++i) {
    TargetEntry& e = table_.row(i);
    for (auto& timer : e.work.timers) timer->removed = true;
    e.work.hasUpdate = false;
    e.paused = false;
  }
  for (auto* list : {&updates_, &pendingUpdates_}) {
    for (UpdateSlot& slot : *list) slot.removed = true;
  }
  changed();
}

void Scheduler::pauseTarget(Node* target) {
  if (target) table_.pause(target);
}

void Scheduler::resumeTarget(Node* target) {
  if (table_.resume(target)) changed();
}

bool Scheduler::isTargetPaused(const Node* target) const {
  return table_.isPaused(target);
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
    const TargetEntry* e = table_.find(target);
    if (!e || e->paused) continue;
    RefPtr<Node> keep(target);
    target->update(dt);
  }
}

void Scheduler::runTimers(float dt) {
  // Rows added by the calls first run in the next step; none is dropped during it.
  const size_t rowCount = table_.rowCount();
  for (size_t i = 0; i < rowCount; ++i) {
    TargetEntry& e = table_.row(i);
    for (size_t j = 0; j < e.work.timers.size() && !e.paused; ++j) {
      Timer* timer = e.work.timers[j].get();
      if (timer->removed || timer->bornStep == step_) continue;
      timer->elapsed += dt;
      if (timer->elapsed < timer->interval) continue;
      const float elapsed = timer->elapsed;
      timer->elapsed = 0;
      RefPtr<Node> keep(e.target);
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
    for (size_t i = 0; i < table_.rowCount(); ++i) {
      auto& timers = table_.row(i).work.timers;
      for (auto& timer : timers) {
        if (timer->removed) graveyard.push_back(std::move(timer));
      }
      std::erase_if(timers, [](const auto& t) { return t == nullptr; });
    }
    table_.dropAllVacant();
    graveyard.clear();
  }
  purging_ = false;
}

}  // namespace eng
