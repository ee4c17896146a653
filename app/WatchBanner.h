#pragma once
// The level designer's note on the screen: a line of text on a dark strip in the bottom left corner of the
// level, kept while a level file is refused and fading out after a good reload.
#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace eng {
class SystemLabel;
}

namespace app {

class WatchBanner {
 public:
  WatchBanner();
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
  eng::RefPtr<eng::Node> node_;
  eng::SystemLabel* label_ = nullptr;
  eng::Node* strip_ = nullptr;
  std::string text_;
};

}  // namespace app
