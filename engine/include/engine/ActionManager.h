#pragma once
// Runs every node's actions each frame; a paused target's actions do not advance.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/NodeTable.h"
#include "engine/SceneMemory.h"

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
  // Slot lists live in SceneMemory too, so that after a teardown they are not scattered through the heap.
  template <class T>
  struct InSceneMemory {
    using value_type = T;
    InSceneMemory() = default;
    template <class U>
    InSceneMemory(const InSceneMemory<U>&) {}  // NOLINT: converting, as allocators are
    T* allocate(size_t n) { return static_cast<T*>(SceneMemory::allocateShared(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { SceneMemory::freeShared(p, n * sizeof(T)); }
    bool operator==(const InSceneMemory&) const = default;
  };
  struct Running {
    std::vector<Slot, InSceneMemory<Slot>> slots;
    bool idle() const;
  };
  using Entry = NodeTable<Running>::Entry;
  // Takes the action out of its slot; it is stopped and released by the caller.
  void detach(Entry& e, Slot& slot, std::vector<Action*>& out);
  void compactOutsideStep(Entry& e);
  void finishRemoval(std::vector<Action*>& removed);
  void purgeEmpty();
  // A smaller step (about a kilobyte of memory a target) stays in the caches, and asking ahead only
  // costs time. Otherwise, how many targets ahead of the step each level of its memory is asked for.
  static constexpr size_t kPrefetchFromTargets = 4096;
  static constexpr size_t kSlotsAhead = 16, kActionsAhead = 11, kPartsAhead = 7, kPartsOfPartsAhead = 3;
  void prefetchAhead(size_t row, size_t rowCount);
  // Steps the action in the slot; takes it out when it is done.
  void stepSlot(Entry& e, size_t index, float dt);
  void runCatchUps();
  void catchUp(const CatchUp& c);
  NodeTable<Running> table_;
  // Targets that lost an action or their pause since the last sweep: their emptied slots and, once
  // vacant, their entries go at the end of the next step.
  std::vector<const Node*> emptied_;
  uint64_t step_ = 0;
  bool updating_ = false;
  std::vector<CatchUp> catchUps_;
  double timeLeftCap_ = 0;  // the time of the step still ahead of the action being stepped
  int round_ = 0;           // of the action being stepped, in its chain in this step
};

}  // namespace eng
