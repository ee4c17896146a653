#pragma once
// The level designer's notes on the screen: a few lines of text on a dark strip in a bottom corner of the
// level, kept (a refused level file, the checker's verdict) or faded out after a moment (a good reload).
#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace eng {
class SystemLabel;
}

namespace app {

class WatchBanner {
 public:
  enum class Corner { BottomLeft, BottomRight };
  explicit WatchBanner(Corner corner);
  // Shown until the next call; `warning` draws it in the colour of a refusal.
  void keep(const std::string& text, bool warning);
  // Shown for a moment, then faded out.
  void flash(const std::string& text);
  // Keeps the banner in the level scene, above everything of it.
  void update();
  const std::string& text() const { return text_; }
  bool isShown() const;

 private:
  void show(const std::string& text, bool warning);
  Corner corner_;
  eng::RefPtr<eng::Node> node_;
  eng::SystemLabel* label_ = nullptr;
  eng::Node* strip_ = nullptr;
  std::string text_;
};

}  // namespace app
