/*
 * Sizes a dark strip to its text and hangs both from one node in the level scene. keep and flash
 * share show, which resets the node and attaches it through update; flash then queues a delay, a
 * fade and a hide. Without a level scene the text is stored but not attached, so update must run
 * again once there is one.
 */
#include "WatchBanner.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/Layer.h"
#include "shell/DevEntry.h"
#include "shell/General.h"

namespace app {
namespace {

constexpr int kBannerZ = 960;
// Two notes side by side under the board.
constexpr float kMargin = 12, kPadding = 8, kFontSize = 20, kTextWidth = 286;
constexpr eng::Color3B kWarning{255, 120, 100}, kNote{200, 255, 200};
constexpr float kFlashSeconds = 2.0f, kFadeSeconds = 0.6f;

}  // namespace

WatchBanner::WatchBanner(Corner corner) : corner_(corner), node_(eng::Node::create()) {
  // Lets the fade, which runs on the node alone, reach the strip and the label.
  node_->setCascadeOpacityEnabled(true);
  auto* strip = eng::LayerColor::create({0, 0, 0, 190}, 1, 1);
  node_->addChild(strip, 0);
  strip_ = strip;
  label_ = eng::SystemLabel::create("", "RotondaC.otf", kFontSize, {kTextWidth, 0});
  label_->setAnchorPoint({0, 0});
  label_->setPosition(kPadding, kPadding);
  node_->addChild(label_, 1);
  // In a window 640 wide this is 640 - 12 - 286 - 16 = 326, which leaves kMargin free on the
  // right.
  const float right = General::windowSize.width - kMargin - kTextWidth - 2 * kPadding;
  node_->setPosition(corner_ == Corner::BottomLeft ? kMargin : right, kMargin);
}

void WatchBanner::show(const std::string& text, bool warning) {
  text_ = text;
  label_->setString(text);
  label_->setColor(warning ? kWarning : kNote);
  const eng::Size size = label_->getContentSize();
  strip_->setContentSize({size.width + 2 * kPadding, size.height + 2 * kPadding});
  // A fade left from an earlier flash would otherwise go on and hide the new text.
  node_->stopAllActions();
  node_->setOpacity(255);
  node_->setVisible(true);
  update();
}

void WatchBanner::keep(const std::string& text, bool warning) {
  show(text, warning);
}

void WatchBanner::flash(const std::string& text) {
  show(text, false);
  node_->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kFlashSeconds), eng::FadeTo::create(kFadeSeconds, 0), eng::Hide::create()}));
}

bool WatchBanner::isShown() const {
  return node_->getParent() && node_->isVisible() && node_->getOpacity() > 0;
}

void WatchBanner::update() {
  eng::Scene* level = shell::dev::levelScene();
  if (!level || node_->getParent() == level) return;
  if (node_->getParent()) node_->removeFromParent(false);
  level->addChild(node_.get(), kBannerZ);
}

}  // namespace app
