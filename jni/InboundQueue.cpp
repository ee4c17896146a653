#include "InboundQueue.h"

#include <mutex>
#include <vector>

#include "NativeEdge.h"

namespace jnihost {
namespace {

std::mutex g_lock;
std::vector<std::function<void()>> g_pending;

}  // namespace

void postToGameLoop(std::function<void()> work) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_pending.push_back(std::move(work));
}

void deliverToGame() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    due.swap(g_pending);
  }
  // One callback that fails must not lose the ones after it.
  for (auto& work : due) atTheEdge("callback", work);
}

void dropUndelivered() {
  std::lock_guard<std::mutex> hold(g_lock);
  g_pending.clear();
}

}  // namespace jnihost
