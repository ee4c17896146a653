/*
 * Shows the state of a connection check with four sprites that share one spot and are told apart
 * by opacity alone. After build, check shows the spinner and asks the host, and answer fades the
 * spinner out and a mark in. The remembered state links the two: once connected, a further check
 * runs without the spinner and a further positive answer shows nothing.
 */
#include "friends/ConnectivityIndicator.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "shell/MFacebook.h"

namespace {

constexpr eng::Vec2 kPosition{40, 50};
constexpr float kFadeSeconds = 0.25f;
// The answer is shown only after the spinner has had a moment, so a quick answer does not flicker.
constexpr float kAnswerDelay = 2.0f;
constexpr float kOnlineShownSeconds = 3.0f;
constexpr float kSpinDegreesPerSecond = 180;

eng::Sprite* addTransparent(eng::Node* parent, const char* frame) {
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
  sprite->setPosition(kPosition);
  sprite->setOpacity(0);
  parent->addChild(sprite);
  return sprite;
}

eng::FiniteTimeAction* afterTheSpinner(eng::FiniteTimeAction* action) {
  return eng::Sequence::create({eng::DelayTime::create(kAnswerDelay), action});
}

}  // namespace

void ConnectivityIndicator::build(eng::Node* parent) {
  spinner_ = addTransparent(parent, "wifi_load.png");
  sign_ = addTransparent(parent, "wifi_znak.png");
  online_ = addTransparent(parent, "wifi_on.png");
  offline_ = addTransparent(parent, "wifi_off.png");
  connected_ = false;
}

void ConnectivityIndicator::hideAll() {
  for (eng::Sprite* sprite : {spinner_, sign_, online_, offline_}) {
    if (!sprite) continue;
    // A fade still running would bring it back.
    sprite->stopAllActions();
    sprite->setOpacity(0);
  }
}

void ConnectivityIndicator::check() {
  // build sets all four sprites together, so testing the spinner covers the others too.
  if (!spinner_) return;
  for (eng::Sprite* mark : {offline_, online_}) {
    // The delayed fade of an earlier answer may still be waiting; left alone, it would show its
    // mark during the new check.
    mark->stopAllActions();
    mark->setOpacity(0);
  }
  if (!connected_) {
    // The rotation repeats forever, so the old one has to be stopped before another starts. This
    // also drops a fade-out still pending from the last answer.
    spinner_->stopAllActions();
    sign_->stopAllActions();
    spinner_->runAction(eng::FadeTo::create(kFadeSeconds, 255));
    spinner_->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, kSpinDegreesPerSecond)));
    sign_->runAction(eng::FadeTo::create(kFadeSeconds, 255));
  }
  MFacebook::checkInternetConnection();
}

void ConnectivityIndicator::answer(bool connected) {
  if (!spinner_) return;
  // This reads the state before it is changed below: the spinner is up only if check found it not
  // connected.
  if (!connected_) spinner_->runAction(afterTheSpinner(eng::FadeTo::create(kFadeSeconds, 0)));
  if (connected) {
    if (connected_) return;
    connected_ = true;
    // The tick is fully visible from 2.25 s to 5.25 s after the answer and gone at 5.5 s.
    online_->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kAnswerDelay), eng::FadeTo::create(kFadeSeconds, 255),
         eng::DelayTime::create(kOnlineShownSeconds), eng::FadeTo::create(kFadeSeconds, 0)}));
    sign_->runAction(afterTheSpinner(eng::FadeTo::create(kFadeSeconds, 0)));
    return;
  }
  // The sign is left as it is, and the next check will show the spinner again.
  connected_ = false;
  offline_->runAction(afterTheSpinner(eng::FadeTo::create(kFadeSeconds, 255)));
}
