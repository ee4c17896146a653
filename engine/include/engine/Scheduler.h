#pragma once
// Per-frame updates and interval selectors, keyed by target node; targets can be paused as a whole.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/NodeTable.h"

namespace eng {

class ActionManager;
class Node;

// Changes made during update(): a removed or paused call is not made later in the same step; a call
// scheduled during the step first runs in the next one. Re-scheduling an existing key replaces it.
class Scheduler {
 public:
  // `actions` (if any) is stepped first in every update, as the per-frame system target.
  explicit Scheduler(ActionManager* actions = nullptr) : actions_(actions) {}
  void scheduleUpdate(Node* target, int priority, bool paused);
  void unscheduleUpdate(Node* target);
  // An interval of 0 calls every frame. The call receives the time elapsed since its last call.
  void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                bool paused);
  void unschedule(Node* target, const std::string& key);
  bool isScheduled(const Node* target, const std::string& key) const;
  void unscheduleAllForTarget(Node* target);
  void unscheduleAll();
  // A paused target accumulates no time. The pause holds (also for later schedules) until resumed.
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  // Runs the action manager, then update calls (lower priority first, then in order of scheduling), then
  // interval selectors (targets and keys in order of scheduling). Removals during the step are safe.
  void update(float dt);

 private:
  struct Timer {
    std::string key;
    std::function<void(float)> fn;
    float interval;
    float elapsed = 0;
    bool removed = false;
    uint64_t bornStep = 0;  // scheduled during this step: not called before the next
  };
  struct Schedules {
    std::vector<std::unique_ptr<Timer>> timers;  // stable while a call runs
    bool hasUpdate = false;
    int priority = 0;
    uint64_t updateOrder = 0;  // of its slot in updates_
    bool idle() const;
  };
  using TargetEntry = NodeTable<Schedules>::Entry;
  struct UpdateSlot {
    Node* target;
    int priority;
    uint64_t order;
    bool removed = false;
  };
  void insertUpdate(const UpdateSlot& slot);
  void removeUpdateSlot(const Node* target);
  void runUpdates(float dt);
  void runTimers(float dt);
  void changed();
  void purgeRemoved();
  ActionManager* actions_;
  NodeTable<Schedules> table_;
  std::vector<UpdateSlot> updates_;         // sorted by priority, then order
  std::vector<UpdateSlot> pendingUpdates_;  // scheduled during a step
  static constexpr size_t kPurgeSlack = 64;
  size_t removedSincePurge_ = 0;
  uint64_t nextOrder_ = 0;
  uint64_t step_ = 0;
  bool updating_ = false;
  bool dirty_ = false;
  bool purging_ = false;
};

}  // namespace eng
