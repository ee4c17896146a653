/*
 * Opens and closes windows with a shared zoom and fade. The window node scales and fades itself,
 * while its children, grandchildren and the parts inside table cells get matching fades of their
 * own. After a common delay the parts move in step with the window, because they use the same
 * durations. Old actions are stopped before new ones start, so flyOut can interrupt a flyIn
 * halfway. The flown-in mark changes at the call, ahead of the animation.
 */
#include "widgets/WindowAnimation.h"

#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/TableView.h"
#include "widgets/LabelTTF.h"
#include "widgets/TouchableSprite.h"

namespace widgets {
namespace {

// A window shrinks from three times its size to 0.9, then settles at 1; closing grows it back to
// 3.
constexpr float kFlownOutScale = 3.0f;
constexpr float kOvershootScale = 0.9f;

eng::FiniteTimeAction* delayedFade(uint8_t to) {
  return eng::Sequence::create(
      {eng::DelayTime::create(kWindowDelay), eng::EaseSineOut(eng::FadeTo::create(kWindowFly, to))});
}

// A part of the window fades with it: a text label through its lines, anything else itself.
void fadePart(eng::Node* part, uint8_t to, bool fromTransparent) {
  // An older fade left running would keep setting the opacity against the new one.
  part->stopAllActions();
  if (auto* label = dynamic_cast<LabelTTF*>(part)) {
    // Started on the label, whose setOpacity passes each step on to its lines, so one action fades
    // the whole text.
    label->runChildAction(delayedFade(to));
    if (fromTransparent) label->setOpacity(0);
    return;
  }
  if (fromTransparent) part->setOpacity(0);
  part->runAction(delayedFade(to));
}

void forEachCellPart(eng::TableView* table, const std::function<void(eng::Node*)>& fn) {
  for (eng::Node* cell : table->getContainer()->getChildren()) {
    // The container may hold nodes other than cells, and those are left alone.
    if (!dynamic_cast<eng::TableViewCell*>(cell)) continue;
    for (eng::Node* part : cell->getChildren()) fn(part);
  }
}

void premultiplyBlend(eng::Node* node) {
  if (auto* label = dynamic_cast<eng::BitmapLabel*>(node))
    label->setBlendFunc({eng::BF_ONE, eng::BF_ONE_MINUS_SRC_ALPHA});
}

}  // namespace

void flyIn(eng::Node* window, std::function<void()> whoosh) {
  if (!window) return;
  // Keys and controllers find the buttons of a flown-in window (ButtonFocus), until it flies out.
  if (auto* panel = dynamic_cast<TouchableSprite*>(window)) panel->setFlownIn(true);
  window->setVisible(true);
  window->setScale(kFlownOutScale);
  // Scale and opacity are set before the delay, so the window waits unseen in its starting state.
  window->setOpacity(0);
  window->stopAllActions();
  window->runAction(eng::Sequence::create({
      eng::DelayTime::create(kWindowDelay),
      eng::CallFunc::create(std::move(whoosh)),
      eng::Spawn::create({eng::EaseSineOut(eng::FadeTo::create(kWindowFly, 255)),
                          eng::EaseSineOut(eng::ScaleTo::create(kWindowFly, kOvershootScale))}),
      eng::EaseSineIn(eng::ScaleTo::create(kWindowSettle, 1.0f)),
  }));

  for (eng::Node* child : window->getChildren()) {
    // The lit overlay is left out: faded up to 255 it would cover the button with its lit picture.
    if (child->getTag() != TouchableSprite::kLitOverlayTag) fadePart(child, 255, true);
  }
  for (eng::Node* child : window->getChildren()) {
    for (eng::Node* grandchild : child->getChildren()) {
      // Applies to overlays as well; they drop to 0 here and get no fade back in.
      grandchild->setOpacity(0);
      if (auto* table = dynamic_cast<eng::TableView*>(grandchild)) {
        table->stopAllActions();
        // flyOut hides tables when it finishes, so a reopened window has to show them again.
        table->setVisible(true);
        forEachCellPart(table, [](eng::Node* part) { fadePart(part, 255, true); });
      } else if (grandchild->getTag() != TouchableSprite::kLitOverlayTag) {
        grandchild->stopAllActions();
        grandchild->runAction(delayedFade(255));
      }
    }
  }
  // Premultiplied blending for text up to two levels down, so letter edges fade evenly with the
  // window; a LabelTTF passes it on to its lines through fixBug.
  for (eng::Node* child : window->getChildren()) {
    premultiplyBlend(child);
    for (eng::Node* grandchild : child->getChildren()) premultiplyBlend(grandchild);
    if (auto* label = dynamic_cast<LabelTTF*>(child)) label->fixBug();
  }
}

void flyOut(eng::Node* window, std::function<void()> whoosh) {
  if (!window) return;
  // A closing window gives the keys back at once.
  if (auto* panel = dynamic_cast<TouchableSprite*>(window)) panel->setFlownIn(false);
  window->stopAllActions();
  // The window is not hidden at the end but stays at opacity 0 and scale 3; flyIn resets both. It
  // starts from the current scale and opacity, so closing during a fly-in causes no jump.
  window->runAction(eng::Sequence::create({
      eng::DelayTime::create(kWindowDelay),
      eng::CallFunc::create(std::move(whoosh)),
      eng::Spawn::create({eng::EaseSineOut(eng::FadeTo::create(kWindowFly, 0)),
                          eng::EaseSineOut(eng::ScaleTo::create(kWindowFly, kFlownOutScale))}),
  }));

  for (eng::Node* child : window->getChildren()) {
    auto* button = dynamic_cast<TouchableSprite*>(child);
    if (eng::Sprite* overlay = button ? button->litOverlay() : nullptr) {
      overlay->stopAllActions();
      overlay->runAction(eng::EaseSineOut(eng::FadeTo::create(kWindowFly, 0)));
    }
    // Passing false keeps the part's present opacity as the start, so a half-faded part goes on
    // from where it is.
    fadePart(child, 0, false);
  }
  for (eng::Node* child : window->getChildren()) {
    for (eng::Node* grandchild : child->getChildren()) {
      grandchild->stopAllActions();
      grandchild->runAction(delayedFade(0));
      if (auto* table = dynamic_cast<eng::TableView*>(grandchild)) {
        // Runs beside the table's own fade and hides the table once delay and fade have passed;
        // hiding it earlier would cut the fade short.
        table->runAction(
            eng::Sequence::create({eng::DelayTime::create(kWindowDelay + kWindowFly), eng::Hide::create()}));
        forEachCellPart(table, [](eng::Node* part) { fadePart(part, 0, false); });
      }
    }
  }
}

}  // namespace widgets
