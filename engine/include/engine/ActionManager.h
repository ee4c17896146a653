#pragma once
// Runs every node's actions each frame; a paused target's actions do not advance.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// Targets are stepped in the order they first got an action, and each target's actions in the order
// they were run. An action run during update() first steps in the next update, which adds its dt (the
// update it was run in counts as the one that showed its start).
class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();
  // Starts the action on the target at once (its first update comes with the next step). `paused` applies
  // when the target has no entry yet; a target paused earlier keeps new actions paused until resumed.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActionsFromTargetExceptTags(Node* target, int keepTag1, int keepTag2);
  // Also forgets every pause.
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  int numberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  // Advances every running action by dt; an action stopped earlier in the same step never fires.
  void update(float dt);

 private:
  struct Slot {
    Action* action;  // retained; null once removed (slots are compacted after the step)
    uint64_t bornStep;
  };
  struct Entry {
    Node* target = nullptr;
    std::vector<Slot> slots;
    bool paused = false;
    bool vacant() const;
  };
  Entry* find(const Node* target);
  const Entry* find(const Node* target) const;
  Entry& entryFor(Node* target, bool pausedIfNew);
  // Takes the action out of its slot; it is stopped and released by the caller.
  void detach(Slot& slot, std::vector<Action*>& out);
  void finishRemoval(std::vector<Action*>& removed);
  void purgeEmpty();
  std::unordered_map<const Node*, Entry> entries_;
  std::vector<const Node*> order_;  // targets in order of their first action
  uint64_t step_ = 0;
  bool updating_ = false;
  bool dirty_ = false;
};

}  // namespace eng
