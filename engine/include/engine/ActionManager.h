#pragma once
// Runs every node's actions each frame; a paused target's actions do not advance.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// Targets are stepped in the order they first got an action, and each target's actions in the order
// they were run. An action run during update() (from a call-back) starts at the call-back's moment: right
// after the action that fired it, it shows its start and takes the part of the step left after that
// moment, so a chain "wait d, then run this again" keeps its rate even when d is shorter than a step.
// Two limits keep such chains from spinning inside one step: an action that takes no time waits for the
// next step (it would leave the time left as it was, so its chain would never end), and a chain catches
// up at most kMaxChainRoundsPerStep rounds in one step (the rest of its time is dropped).
class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();
  // Starts the action on the target at once; its first update comes with the next step, or, when run
  // from a call-back, right after the action that fired it. `paused` applies when the target has no entry
  // yet; a target paused earlier keeps new actions paused until resumed.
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

  static constexpr int kMaxChainRoundsPerStep = 100;

 private:
  struct Slot {
    Action* action;  // retained; null once removed (slots are compacted after the step)
    uint64_t bornStep;
  };
  // An action run from a call-back, waiting to be stepped once the action that fired it is done.
  struct CatchUp {
    Action* action;  // retained
    Node* target;
    double timeLeft;
    int round;  // how many actions of its chain ran before it in this step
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
  void compactOutsideStep(Entry& e);
  void finishRemoval(std::vector<Action*>& removed);
  void purgeEmpty();
  // Steps the action in the slot; takes it out when it is done.
  void stepSlot(Entry& e, size_t index, float dt);
  void runCatchUps();
  void catchUp(const CatchUp& c);
  std::unordered_map<const Node*, Entry> entries_;
  // Entries in the order of their target's first action; the map's nodes never move, so these stay valid
  // until the sweep lets go of them.
  std::vector<Entry*> order_;
  uint64_t step_ = 0;
  bool updating_ = false;
  std::vector<CatchUp> catchUps_;
  double timeLeftCap_ = 0;  // the time of the step still ahead of the action being stepped
  int round_ = 0;           // of the action being stepped, in its chain in this step
  bool dirty_ = false;
};

}  // namespace eng
