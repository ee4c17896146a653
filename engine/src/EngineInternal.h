#pragma once
// Engine-private access to the director's managers that is safe during static destruction: nodes and
// touch handlers that die after the director must not reach into it.
namespace eng {

class ActionManager;
class Scheduler;
class TouchDispatcher;

namespace detail {

// create() style factories: hand the creator's reference to the pool.
template <class T>
T* autoreleased(T* ref) {
  ref->autorelease();
  return ref;
}

ActionManager* liveActionManager();
Scheduler* liveScheduler();
TouchDispatcher* liveTouchDispatcher();

}  // namespace detail
}  // namespace eng
