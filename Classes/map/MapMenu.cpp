// The fold-out menu in the top left corner: a toggle fans four small buttons out in a quarter circle.
#include <string>

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "map/Map.h"
#include "shell/General.h"
#include "shell/HostCalls.h"
#include "widgets/TouchableSprite.h"

namespace {

constexpr int kMenuZ = 1;
constexpr float kFoldedScale = 0.4f;
constexpr float kStep = 0.15f;
// Half of kStep, so the background runs from 0.075 s to 0.225 s, between the buttons' arrival at
// full size (0.15 s) and the end of their settling (0.3 s).
constexpr float kBackgroundWait = 0.075f;
constexpr const char* kOpenOff = "small_open_button_off.png";
constexpr const char* kOpenOn = "small_open_button_on.png";
constexpr const char* kCloseOff = "small_close_button_off.png";
constexpr const char* kCloseOn = "small_close_button_on.png";

// The three offsets add up to a button's resting place. Info ends at (-1, -53) + (1, -99) + (0,
// 10) = (0, -142) from the toggle and settings at (142, -4), both about 142 units out. Changing
// one offset moves the end of the fan unless another makes up for it.
struct MenuButtonLook {
  const char* normal;
  const char* lit;
  eng::Vec2 folded;   // from the toggle
  eng::Vec2 outward;  // the fan-out, together with the growth
  eng::Vec2 settle;   // the overshoot taken back
};

// Indexed by Map::MenuButton.
constexpr MenuButtonLook kLooks[] = {
    {"small_info_button_off.png", "small_info_button_on.png", {-1, -53}, {1, -99}, {0, 10}},
    {"small_facebook_button_off.png", "small_facebook_button_on.png", {47, -25}, {84, -53}, {-10, 5}},
    {"small_twitter_button_off.png", "small_twitter_button_on.png", {26, -44}, {52, -85}, {-10, 5}},
    {"small_setup_button_off.png", "small_setup_button_on.png", {55, 2}, {97, -6}, {-10, 0}},
};

eng::Vec2 togglePoint() {
  return {41, General::windowSize.height - 39};
}

TouchableSprite* menuButtonSprite(const char* normal, const char* lit) {
  TouchableSprite* b = TouchableSprite::createWithFrame(normal, 0, 0, 0, true, true, 10, true);
  b->setIsButton(true);
  b->setLitTexture(lit);
  b->setPriority(0);
  return b;
}

}  // namespace

void Map::buildMenu() {
  eng::Vec2 t = togglePoint();
  menuBackground_ = eng::Sprite::createWithSpriteFrameName("small_map_button_background.png");
  menuBackground_->setAnchorPoint({0.2f, 1.0f});
  menuBackground_->setPosition(37, t.y + 40);
  menuBackground_->setOpacity(0);
  addChild(menuBackground_, kMenuZ);

  for (int b = 0; b < kMenuButtonCount; ++b) {
    TouchableSprite* button = menuButtonSprite(kLooks[b].normal, kLooks[b].lit);
    button->setAdditionalTouchArea(-40, -40);
    button->setScale(kFoldedScale);
    addChild(button, kMenuZ);
    menuButtons_[b] = button;
  }
  // The handlers are wired by hand, apart from kLooks, and their names need not match the
  // pictures: kTwitter goes to gamecenterPressed, which opens Twitter.
  menuButtons_[kInfo]->setEndedAction(this, &Map::brindlewickPressed, nullptr);
  menuButtons_[kFacebook]->setEndedAction(this, &Map::facebookPressed, nullptr);
  menuButtons_[kTwitter]->setEndedAction(this, &Map::gamecenterPressed, nullptr);
  menuButtons_[kSettings]->setEndedAction(this, &Map::settingsWindowPressed, nullptr);

  toggle_ = menuButtonSprite(kOpenOff, kCloseOn);
  toggle_->setAdditionalTouchArea(-1, -1);
  toggle_->setTouchAnchorPoint({15, 15});
  toggle_->setPosition(t);
  toggle_->setEndedAction(this, &Map::pausePressed, nullptr);
  addChild(toggle_, kMenuZ);
  // Gives the buttons their folded positions, which the loop above leaves out, and swaps the
  // toggle's lit picture from kCloseOn to kOpenOn.
  foldMenuAtOnce();
}

void Map::foldMenuAtOnce() {
  // The toggle is the last piece buildMenu() creates, so once it is set the background and all
  // four buttons exist too.
  if (!toggle_) return;
  toggle_->setNormalTexture(kOpenOff);
  toggle_->setLitTexture(kOpenOn);
  menuBackground_->stopAllActions();
  menuBackground_->setOpacity(0);
  eng::Vec2 t = togglePoint();
  for (int b = 0; b < kMenuButtonCount; ++b) {
    // A fan-out or fold still running would go on moving and scaling the button after it has been
    // put back.
    menuButtons_[b]->stopAllActions();
    menuButtons_[b]->setScale(kFoldedScale);
    menuButtons_[b]->setPosition(t + kLooks[b].folded);
  }
}

void Map::pausePressed(eng::Ref*) {
  // The background's opacity decides, not the toggle's picture. Anything above 0 folds, even
  // half-way through opening. During the first 0.075 s of a fan-out it is still 0, so a second tap
  // then starts the fan-out again.
  if (menuBackground_->getOpacity() == 0) {
    fanOut();
  } else {
    fold();
  }
  LevelEditor::playTapSound();
}

void Map::fanOut() {
  toggle_->setNormalTexture(kCloseOff);
  toggle_->setLitTexture(kCloseOn);
  eng::Vec2 t = togglePoint();
  for (int b = 0; b < kMenuButtonCount; ++b) {
    TouchableSprite* button = menuButtons_[b];
    // The moves that follow are relative, so each run has to start from the exact folded point.
    // Starting from wherever an interrupted run left the button would shift its resting place.
    button->setPosition(t + kLooks[b].folded);
    button->stopAllActions();
    button->runAction(
        eng::Sequence::create({eng::Spawn::create({eng::MoveBy::create(kStep, kLooks[b].outward),
                                                   eng::ScaleTo::create(kStep, 1.0f)}),
                               eng::MoveBy::create(kStep, kLooks[b].settle)}));
  }
  menuBackground_->stopAllActions();
  menuBackground_->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kBackgroundWait),
       eng::Spawn::create({eng::ScaleTo::create(kStep, 1.0f), eng::FadeTo::create(kStep, 255)})}));
}

void Map::fold() {
  toggle_->setNormalTexture(kOpenOff);
  toggle_->setLitTexture(kOpenOn);
  eng::Vec2 t = togglePoint();
  for (int b = 0; b < kMenuButtonCount; ++b) {
    TouchableSprite* button = menuButtons_[b];
    button->stopAllActions();
    // MoveTo aims at a fixed point, so folding works from any stage of the fan-out. The buttons
    // wait 0.15 s while the background fades, then shrink back in another 0.15 s.
    button->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kStep), eng::Spawn::create({eng::MoveTo::create(kStep, t + kLooks[b].folded),
                                                            eng::ScaleTo::create(kStep, kFoldedScale)})}));
  }
  menuBackground_->stopAllActions();
  menuBackground_->runAction(eng::FadeTo::create(kStep, 0));
}

// Only a menu that has finished fanning out takes taps, and not once it has begun to fold.
bool Map::menuIsOpen() const {
  if (menuBackground_->getOpacity() != 255) return false;
  for (TouchableSprite* button : menuButtons_)
    if (button->getScale() < 1.0f) return false;
  // Just after fold() is called the opacity can still be 255 and the scales 1, because the actions
  // have not advanced yet. The toggle's picture has already changed and settles it.
  return menuIsFanned();
}

bool Map::menuIsFanned() const {
  // The toggle's normal picture doubles as the menu's state: fanOut() sets kCloseOff, fold() and
  // foldMenuAtOnce() set kOpenOff. Giving it another picture elsewhere would break this test.
  return toggle_->normalPictureName() == kCloseOff;
}

void Map::gamecenterPressed(eng::Ref*) {
  if (!menuIsOpen()) return;
  LevelEditor::playTapSound();
  jni_openURLWithTwitter();
}
