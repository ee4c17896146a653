/*
 * Delivers named messages synchronously to registered callbacks, in order of registration. During
 * a post, removal only marks an entry, and the outermost post erases the marked ones, so the
 * indices used by running loops stay valid. An observer pointer can be registered once per name.
 */
#include "engine/Notifications.h"

#include <algorithm>

namespace eng {

NotificationCenter& NotificationCenter::instance() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name,
                                     std::function<void(Ref*)> fn) {
  if (!fn) return;
  for (const Observer& o : observers_) {
    if (!o.removed && o.observer == observer && o.name == name) return;  // already observing
  }
  observers_.push_back({observer, name, std::move(fn)});
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
  for (Observer& o : observers_) {
    if (o.observer == observer && o.name == name) o.removed = true;
  }
  if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::removeAllObservers(const void* observer) {
  for (Observer& o : observers_) {
    if (o.observer == observer) o.removed = true;
  }
  if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
  ++posting_;
  // Fixed before the calls, so an observer added by a callback is not called by this post.
  const size_t count = observers_.size();
  for (size_t i = 0; i < count; ++i) {
    if (observers_[i].removed || observers_[i].name != name) continue;
    // A copy: observers added by the call may move the list.
    auto fn = observers_[i].fn;
    fn(object);
  }
  // A post made inside a callback only brings the depth from 2 back to 1; erasing waits for the
  // outer one.
  if (--posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

int NotificationCenter::observerCount(const std::string& name) const {
  return static_cast<int>(std::count_if(observers_.begin(), observers_.end(),
                                        [&name](const Observer& o) { return !o.removed && o.name == name; }));
}

}  // namespace eng
