#pragma once
// Runs every node's actions each frame; a paused target's actions do not advance.
#include <map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
 public:
  // Starts the action on the target at once (its first update comes with the next step).
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActionsFromTargetExceptTags(Node* target, int keepTag1, int keepTag2);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  int numberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  // Advances every running action by dt; an action stopped earlier in the same step never fires.
  void update(float dt);

 private:
  struct Entry {
    Node* target = nullptr;
    std::vector<Action*> actions;  // retained
    bool paused = false;
    unsigned long long order = 0;
  };
  Entry* find(const Node* target);
  const Entry* find(const Node* target) const;
  void purgeEmpty();
  std::map<const Node*, Entry> entries_;
  unsigned long long nextOrder_ = 0;
};

}  // namespace eng
