#pragma once
// Per-frame updates and interval selectors, keyed by target node; targets can be paused as a whole.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
 public:
  void scheduleUpdate(Node* target, int priority, bool paused);
  void unscheduleUpdate(Node* target);
  // An interval of 0 calls every frame. The call receives the time elapsed since its last call.
  void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval, bool paused);
  void unschedule(Node* target, const std::string& key);
  bool isScheduled(const Node* target, const std::string& key) const;
  void unscheduleAllForTarget(Node* target);
  void unscheduleAll();
  // A paused target accumulates no time.
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  // Runs update calls (lower priority first), then interval selectors. Removals during the step are safe.
  void update(float dt);

 private:
  struct Timer {
    std::string key;
    std::function<void(float)> fn;
    float interval;
    float elapsed = 0;
    bool removed = false;
  };
  struct TargetEntry {
    std::vector<Timer> timers;
    bool hasUpdate = false;
    bool updateRemoved = false;
    int priority = 0;
    bool paused = false;
    unsigned long long order = 0;
  };
  TargetEntry& entryFor(Node* target);
  void purgeRemoved();
  std::map<const Node*, TargetEntry> targets_;
  unsigned long long nextOrder_ = 0;
  bool updating_ = false;
};

}  // namespace eng
