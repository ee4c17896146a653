#include "FocusRing.h"

#include "engine/Actions.h"
#include "engine/Layer.h"

namespace app {
namespace {

// Over the column cursor and every window.
constexpr int kRingZ = 950;
// A deep orange reads on the white windows as well as on the dark board and map.
constexpr float kGap = 4;
constexpr float kGlowWidth = 10, kLineWidth = 4;
constexpr eng::Color4B kGlow{255, 170, 40, 110};
constexpr eng::Color4B kLine{255, 130, 0, 255};
// Each frame is four bars: bottom, top, left, right.
constexpr int kGlowTag = 10, kLineTag = 20;

void addFrame(eng::Node* parent, int firstTag, eng::Color4B colour) {
  for (int side = 0; side < 4; ++side)
    parent->addChild(eng::LayerColor::create(colour, 1, 1), 0, firstTag + side);
}

}  // namespace

FocusRing::FocusRing() : node_(eng::Node::create()) {
  // The window's own fade carries the ring in and out with it.
  node_->setCascadeOpacityEnabled(true);
  eng::Node* glow = eng::Node::create();
  glow->setCascadeOpacityEnabled(true);
  node_->addChild(glow, 0, 1);
  addFrame(glow, kGlowTag, kGlow);
  pulse_ = eng::Node::create();
  pulse_->setCascadeOpacityEnabled(true);
  node_->addChild(pulse_, 1, 2);
  addFrame(pulse_, kLineTag, kLine);
  for (int side = 0; side < 4; ++side) {
    pulse_->getChildByTag(kLineTag + side)
        ->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::FadeTo::create(0.45f, 190), eng::FadeTo::create(0.45f, 255)})));
  }
}

void FocusRing::placeFrame(int firstTag, const eng::Rect& box, float thickness) {
  eng::Node* holder = firstTag == kGlowTag ? node_->getChildByTag(1) : pulse_;
  const float x = box.origin.x - kGap - thickness, y = box.origin.y - kGap - thickness;
  const float w = box.size.width + 2 * (kGap + thickness), h = box.size.height + 2 * (kGap + thickness);
  const eng::Rect bars[4] = {{x, y, w, thickness},
                             {x, y + h - thickness, w, thickness},
                             {x, y + thickness, thickness, h - 2 * thickness},
                             {x + w - thickness, y + thickness, thickness, h - 2 * thickness}};
  for (int side = 0; side < 4; ++side) {
    eng::Node* bar = holder->getChildByTag(firstTag + side);
    bar->setPosition(bars[side].origin);
    bar->setContentSize(bars[side].size);
  }
}

void FocusRing::show(eng::Node* scene, const eng::Rect& box, uint8_t opacity) {
  if (node_->getParent() != scene) {
    if (node_->getParent()) node_->removeFromParent(false);
    scene->addChild(node_.get(), kRingZ);
  }
  placeFrame(kGlowTag, box, kGlowWidth);
  placeFrame(kLineTag, box, kLineWidth);
  node_->setOpacity(opacity);
}

void FocusRing::hide() {
  if (node_->getParent()) node_->removeFromParent(false);
}

}  // namespace app
