/*
 * Turns dispatcher touches into presses and taps. The widget registers itself when it enters the
 * stage and unregisters when it leaves. touchBegan opens a press by clearing released_, dragging
 * out of a button or a cancel sets it again, and touchEnded reports a tap if it is still clear.
 * The lit look has two parts: the sprite swaps its own frame during the press, and an overlay
 * child with the lit picture fades out afterwards. Pictures are looked up by name in the frame
 * cache, so they have to be registered there first.
 */
#include "widgets/TouchableSprite.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace {

constexpr float kLitFadeSeconds = 0.5f;

// Asks hasFrame first, so an unknown name gives null and callers can keep the picture they have.
eng::SpriteFrame* cachedFrame(const std::string& name) {
  auto& cache = eng::SpriteFrameCache::instance();
  return cache.hasFrame(name) ? cache.spriteFrameByName(name) : nullptr;
}

// A file's whole picture as a frame of the file's name, so later lookups by name find it.
void registerFileFrame(const std::string& fileName) {
  if (cachedFrame(fileName)) return;
  eng::Texture* texture = eng::TextureCache::instance().addImage(fileName);
  // A file that cannot be loaded leaves the name unregistered, and later lookups by that name come
  // back null.
  if (!texture) return;
  eng::SpriteFrameCache::instance().addSpriteFrame(eng::SpriteFrame::create(texture), fileName);
}

}  // namespace

TouchableSprite::TouchableSprite(const std::string& name, int tag, float additionalWidth,
                                 float additionalHeight, bool opacityControl, bool swallow, int priority,
                                 bool touchMustStartInside)
    : normalName_(name),
      widgetTag_(tag),
      opacityControl_(opacityControl),
      mustStartInside_(touchMustStartInside),
      swallow_(swallow),
      priority_(priority),
      additional_(additionalWidth, additionalHeight) {}

TouchableSprite* TouchableSprite::make(const std::string& frameName, int tag, float aw, float ah,
                                       bool opacityControl, bool swallow, int priority,
                                       bool mustStartInside) {
  auto* sprite =
      new TouchableSprite(frameName, tag, aw, ah, opacityControl, swallow, priority, mustStartInside);
  if (eng::SpriteFrame* frame = cachedFrame(frameName)) {
    sprite->setDisplayFrame(frame);
  } else {
    eng::logLine("TouchableSprite: no picture \"%s\", the widget stays empty", frameName.c_str());
  }
  sprite->autorelease();
  return sprite;
}

TouchableSprite* TouchableSprite::createWithFrame(const char* frameName, int tag, float additionalWidth,
                                                  float additionalHeight, bool opacityControl, bool swallow,
                                                  int priority, bool touchMustStartInside) {
  return make(frameName ? frameName : "", tag, additionalWidth, additionalHeight, opacityControl, swallow,
              priority, touchMustStartInside);
}

TouchableSprite* TouchableSprite::createWithFile(const char* fileName, int tag, float additionalWidth,
                                                 float additionalHeight, bool opacityControl, bool swallow,
                                                 int priority, bool touchMustStartInside) {
  const std::string name = fileName ? fileName : "";
  registerFileFrame(name);
  return make(name, tag, additionalWidth, additionalHeight, opacityControl, swallow, priority,
              touchMustStartInside);
}

void TouchableSprite::setEndedAction(EndedCallback callback, eng::Ref* sender) {
  ended_ = std::move(callback);
  endedSender_ = sender;
}

void TouchableSprite::setLitTexture(const char* frameName) {
  litName_ = frameName ? frameName : "";
  changesPicture_ = true;
  // With the same picture for both states there is nothing to fade, so no overlay is made.
  if (litName_ == normalName_) return;
  // The overlay is found by its tag, so the old one has to go before a second one with that tag is
  // added.
  if (eng::Sprite* old = litOverlay()) old->removeFromParent(true);
  eng::Sprite* overlay = eng::Sprite::create();
  if (eng::SpriteFrame* frame = cachedFrame(litName_)) overlay->setDisplayFrame(frame);
  overlay->stopAllActions();
  // Starts transparent and hidden: the overlay is not used during the press, but comes up in
  // setNormalMode for the fade after it.
  overlay->setOpacity(0);
  overlay->setVisible(false);
  overlay->ignoreAnchorPointForPosition(true);
  addChild(overlay, 0, kLitOverlayTag);
}

void TouchableSprite::setLitFileTexture(const char* fileName) {
  if (fileName) registerFileFrame(fileName);
  setLitTexture(fileName);
}

void TouchableSprite::setNormalTexture(const char* name) {
  normalName_ = name ? name : "";
  registerFileFrame(normalName_);
  // Saved here and set again below, because changing the frame may bring another blend function
  // with it.
  const eng::BlendFunc blend = getBlendFunc();
  if (eng::SpriteFrame* frame = cachedFrame(normalName_)) {
    setDisplayFrame(frame);
  } else {
    eng::logLine("TouchableSprite: no picture \"%s\", the current one stays", normalName_.c_str());
  }
  setBlendFunc(blend);
}

eng::Sprite* TouchableSprite::litOverlay() const {
  return static_cast<eng::Sprite*>(getChildByTag(kLitOverlayTag));
}

eng::Rect TouchableSprite::rect() const {
  const eng::Size s = getContentSize();
  // A 100 x 40 widget with 20 x 10 extra and the touch anchor at 0.5 gives (-60, -25, 120, 50),
  // the extra spread evenly. A touch anchor x of 0 puts the extra width on the right: -50 to 70.
  return {-s.width * 0.5f - additional_.width * touchAnchor_.x,
          -s.height * 0.5f - additional_.height * touchAnchor_.y, s.width + additional_.width,
          s.height + additional_.height};
}

bool TouchableSprite::containsTouchLocation(const eng::Touch* touch) const {
  return rect().containsPoint(convertTouchToNodeSpaceAR(touch));
}

bool TouchableSprite::isVisible() const {
  if (!eng::Node::isVisible()) return false;
  return !(opacityControl_ && getOpacity() < kMinTouchOpacity);
}

// Shared gate of the four touch handlers. Ancestors are tested on each phase, so hiding a window
// in mid-press also blocks the end of the touch.
bool TouchableSprite::eligible(Phase phase) const {
  for (const eng::Node* up = getParent(); up; up = up->getParent()) {
    const auto* widget = dynamic_cast<const TouchableSprite*>(up);
    // An ancestor that is a TouchableSprite is asked through its own isVisible, so one with
    // opacity control that has faded below 50 blocks its children too.
    if (!(widget ? widget->isVisible() : up->isVisible())) return false;
  }
  // Whatever its opacity control, a widget the player cannot see takes no touch: without it only a fully
  // transparent one counts as unseen.
  if (getOpacity() < (opacityControl_ ? kMinTouchOpacity : 1)) return false;
  // Moves and cancels skip the widget's own visibility flag, so a press on a widget hidden
  // meanwhile can still be cancelled.
  const bool checksOwnVisibility = phase == Phase::Began || phase == Phase::Ended;
  return !(checksOwnVisibility && !isVisible());
}

bool TouchableSprite::touchBegan(eng::Touch* touch) {
  if (!eligible(Phase::Began)) return false;
  // Without mustStartInside_ the widget claims a touch anywhere on the screen, which suits a panel
  // that blocks what lies below it.
  if (mustStartInside_ && !containsTouchLocation(touch)) return false;
  released_ = false;
  if (changesPicture_) setLitMode();
  return true;
}

void TouchableSprite::touchMoved(eng::Touch* touch) {
  if (!eligible(Phase::Moved)) return;
  // Leaving the rectangle ends the press for good: moving back in does not clear released_, only a
  // new touchBegan does. Panels not marked as buttons ignore this.
  if (mustStartInside_ && isButton_ && !containsTouchLocation(touch)) released_ = true;
}

void TouchableSprite::touchEnded(eng::Touch*) {
  if (!eligible(Phase::Ended)) return;
  // Comes before the released_ test, so a press that was dragged out also gets its normal picture
  // back.
  if (changesPicture_) setNormalMode();
  if (released_) return;
  released_ = true;
  if (changesPicture_) setNormalMode();
  if (ended_) {
    // The queued action holds its own copy, so a later setEndedAction does not change a tap
    // already on its way.
    EndedCallback callback = ended_;
    runAction(eng::CallFuncO::create([callback](eng::Ref* sender) { callback(sender); }, endedSender_));
  }
}

void TouchableSprite::touchCancelled(eng::Touch*) {
  if (!eligible(Phase::Cancelled)) return;
  if (changesPicture_) setNormalMode();
  released_ = true;
}

void TouchableSprite::setLitMode() {
  if (litName_.empty()) return;
  if (eng::SpriteFrame* frame = cachedFrame(litName_)) setDisplayFrame(frame);
}

// The normal frame returns at once while the overlay starts fully lit above it and fades over half
// a second, which looks like the light dying down. An earlier fade is stopped first, so quick taps
// do not run two at once.
void TouchableSprite::setNormalMode() {
  if (eng::SpriteFrame* frame = cachedFrame(normalName_)) setDisplayFrame(frame);
  eng::Sprite* overlay = litOverlay();
  if (!overlay) return;
  overlay->setOpacity(255);
  overlay->stopAllActions();
  overlay->runAction(
      eng::Sequence::create({eng::Show::create(), eng::EaseOut(eng::FadeTo::create(kLitFadeSeconds, 0), 1.0f),
                             eng::Hide::create()}));
}

// Puts the widget back to its unpressed state without a tap. setNormalMode may just have started a
// fade, so the overlay is stopped and hidden after it, not before.
void TouchableSprite::resetPress() {
  if (!released_) {
    released_ = true;
    if (changesPicture_) setNormalMode();
  }
  if (eng::Sprite* overlay = litOverlay()) {
    overlay->stopAllActions();
    overlay->setOpacity(0);
    overlay->setVisible(false);
  }
}

void TouchableSprite::onEnter() {
  auto& dispatcher = eng::Director::instance().getTouchDispatcher();
  // The check avoids a second registration. Priority and swallow are read here, which is why
  // changes to them wait for the next entry.
  if (!dispatcher.hasDelegate(this)) dispatcher.addTargetedDelegate(this, priority_, swallow_);
  eng::Sprite::onEnter();
  resetPress();
}

void TouchableSprite::onExit() {
  auto& dispatcher = eng::Director::instance().getTouchDispatcher();
  // A widget off the stage must not stay registered, or touches would still reach it.
  if (dispatcher.hasDelegate(this)) dispatcher.removeDelegate(this);
  resetPress();
  eng::Sprite::onExit();
}
