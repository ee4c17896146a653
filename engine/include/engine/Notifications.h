#pragma once
// A notification centre: observers by name, called in the order they were added.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Ref;

inline constexpr const char* kEventComeToForeground = "event_come_to_foreground";

class NotificationCenter {
 public:
  static NotificationCenter& instance();
  void addObserver(const void* observer, const std::string& name, std::function<void(Ref*)> fn);
  void removeObserver(const void* observer, const std::string& name);
  void removeAllObservers(const void* observer);
  // Observers removed during the post are not called; ones added during it wait for the next post.
  void postNotification(const std::string& name, Ref* object = nullptr);
  int observerCount(const std::string& name) const;

 private:
  NotificationCenter() = default;
  struct Observer {
    const void* observer;
    std::string name;
    std::function<void(Ref*)> fn;
    bool removed = false;
  };
  std::vector<Observer> observers_;
  int posting_ = 0;
};

}  // namespace eng
