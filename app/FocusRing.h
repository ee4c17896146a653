#pragma once
// The visible focus of keyboard and controller play: a warm glowing frame around the focused button,
// drawn above everything of the running scene and faded with the button's window.
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace app {

class FocusRing {
 public:
  FocusRing();
  // Frames `box` (world coordinates) in `scene` at `opacity` (0..255).
  void show(eng::Node* scene, const eng::Rect& box, uint8_t opacity);
  void hide();
  bool isShown() const { return node_->getParent() != nullptr; }

 private:
  void placeFrame(int firstTag, const eng::Rect& box, float thickness);
  eng::RefPtr<eng::Node> node_;
  eng::Node* pulse_ = nullptr;  // the bright inner frame, which breathes
};

}  // namespace app
