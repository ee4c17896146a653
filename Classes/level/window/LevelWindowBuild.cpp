// The level window's pictures: the frame with every state's buttons, switches, stars and texts, built once
// per visit of the level scene, and the dim and flash layers, built with the layer.
#include <array>
#include <utility>

#include "engine/Labels.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "level/window/LevelWindow.h"
#include "level/window/LevelWindowTags.h"
#include "shell/General.h"
#include "shell/Localization.h"
#include "widgets/LabelTTF.h"
#include "widgets/TouchableSprite.h"

namespace {

// Counted from a point 6 right of the frame's middle, so the stars stand at -102, 1 and 103 from
// the true middle.
constexpr std::array<float, 3> kStarOffsets = {-108, -5, 97};
constexpr float kGoalFontSize = 30;
constexpr float kGoalLineSpacing = 1.0f;

// The caller still has to set the position and the ended action and add the button to a parent.
// The tag is given again in addChild, which is where child() looks it up.
TouchableSprite* windowButton(const char* normal, const char* lit, int tag) {
  TouchableSprite* button = TouchableSprite::createWithFrame(normal, tag, 0, 0, true, true, 0, true);
  button->setLitTexture(lit);
  button->setIsButton(true);
  return button;
}

// The anchor is the lower left corner, so `at` is where the text begins and a longer text grows to
// the right and upward.
eng::BitmapLabel* cornerLabel(const char* text, const char* font, eng::Vec2 at) {
  eng::BitmapLabel* label = eng::BitmapLabel::create(text, font);
  label->setAnchorPoint({0, 0});
  label->setPosition(at);
  label->setOpacity(0);
  return label;
}

}  // namespace

// Must run before any state opens, since fadeDim and reopenAfter use dim_ without a check. The
// depths keep the order: dim at 5, window at 6, flash at 20 over both.
void LevelWindow::buildLayers(eng::Node* parent) {
  parent_ = parent;
  const eng::Size w = General::windowSize;
  // The colour is opaque and the layer's opacity hides it, so a fade only has to move the opacity,
  // up to kDimOpacity.
  dim_ = eng::LayerColor::create({0, 0, 0, 255}, w.width, w.height);
  dim_->setOpacity(0);
  parent->addChild(dim_, 5);
  flash_ = eng::LayerColor::create({255, 255, 255, 255}, w.width, w.height);
  flash_->setOpacity(0);
  parent->addChild(flash_, 20);
}

void LevelWindow::build(eng::Node* parent) {
  // A second call while the window stands changes nothing, not even the parent. After remove it
  // builds everything anew.
  if (frame_) return;
  parent_ = parent;
  const eng::Size win = General::windowSize;
  frame_ = TouchableSprite::createWithFile("small_window.png", 0, 0, 0, true, true, 1, true);
  const eng::Size size = frame_->getContentSize();
  const float w = size.width, h = size.height;
  // The frame hangs from the top of the screen: its upper edge is 168 below it, whatever the
  // picture's height.
  frame_->setPosition(win.width / 2 - 1, win.height - h / 2 - 168);
  frame_->setVisible(false);
  // showing, fullyOpen and the pause button judge the window by opacity and not by visibility, so
  // it must start at 0 to count as closed.
  frame_->setOpacity(0);
  parent->addChild(frame_, 6);

  TouchableSprite* play = windowButton("play_button_off.png", "play_button_on.png", level::kPlayButtonTag);
  play->setPosition(w / 2 + 1, 45);
  // The button passes itself as the sender. A null sender has a meaning of its own for replay, so
  // a press must not send one.
  play->setEndedAction(this, &LevelWindow::playPressed, play);
  // The translation of PLAY is used as the name of a sprite frame, not as text: every language
  // needs a picture under that name in the loaded sheets.
  eng::Sprite* caption = eng::Sprite::createWithSpriteFrameName(Localization::getString("PLAY"));
  const eng::Size playSize = play->getContentSize();
  caption->setPosition(eng::Vec2(playSize.width / 2, playSize.height / 2) - eng::Vec2(0, 2));
  caption->setOpacity(0);
  play->addChild(caption);
  frame_->addChild(play, 0, level::kPlayButtonTag);

  eng::Sprite* separator = eng::Sprite::createWithSpriteFrameName("separator.png");
  separator->setPosition(w / 2, 199);
  separator->setOpacity(0);
  frame_->addChild(separator, 2, level::kSeparatorTag);

  TouchableSprite* offer =
      windowButton("plus_step_button_off.png", "plus_step_button_on.png", level::kOfferButtonTag);
  offer->setPosition(w / 2 + 1, 166);
  offer->setEndedAction(this, &LevelWindow::offerPressed, offer);
  // Only a first value: showFailure writes kContinuePrice over it. The caption below stays empty
  // until showOfferCaption fits the text for the kind of failure.
  offer->addChild(cornerLabel("20", "font_24pt_coins.fnt", {320, 24}), 2, level::kOfferPriceTag);
  offer->addChild(cornerLabel("", "font_48pt.fnt", {75, 36}), 0, level::kOfferLabelTag);
  eng::Sprite* offerCoin = eng::Sprite::createWithSpriteFrameName("coin.png");
  offerCoin->setPosition(337, 65);
  offerCoin->setOpacity(0);
  offer->addChild(offerCoin);
  frame_->addChild(offer, 0, level::kOfferButtonTag);

  TouchableSprite* close =
      windowButton("window_close_button_off.png", "window_close_button_on.png", level::kCloseButtonTag);
  const eng::Size closeSize = close->getContentSize();
  // The button juts out of the frame by 4 on the right and 12 at the top. With a button 60 wide,
  // the centre is at w - 26 and the right edge at w + 4.
  close->setPosition(w - closeSize.width / 2 + 4, h - closeSize.height / 2 + 12);
  close->setEndedAction(this, &LevelWindow::closePressed, close);
  frame_->addChild(close, 0, level::kCloseButtonTag);

  struct RowButton {
    const char *normal, *lit;
    int tag;
    float x;
    void (LevelWindow::*action)(eng::Ref*);
  };
  // These x values are the places for three buttons in a row. Menu shares closePressed with the
  // corner button, so only the sender tells the two apart.
  const RowButton rowButtons[] = {
      {"menu_button_off.png", "menu_button_on.png", level::kMenuButtonTag, 213, &LevelWindow::closePressed},
      {"replay_button_off.png", "replay_button_on.png", level::kReplayButtonTag, 320,
       &LevelWindow::replayPressed},
      {"next_button_off.png", "next_button_on.png", level::kNextButtonTag, 426, &LevelWindow::nextPressed},
  };
  for (const RowButton& row : rowButtons) {
    TouchableSprite* button = windowButton(row.normal, row.lit, row.tag);
    button->setPosition(row.x, 44);
    // Hidden until a state shows it. The states list what to show and what to hide, so a new
    // button must be added to the lists of each state.
    button->setVisible(false);
    button->setOpacity(0);
    button->setEndedAction(this, row.action, button);
    frame_->addChild(button, 0, row.tag);
  }

  struct Caption {
    const char* key;
    int tag;
    float dy;
  };
  for (Caption c :
       {Caption{"SOUND_FX", level::kSoundCaptionTag, 19}, Caption{"MUSIC", level::kMusicCaptionTag, 100},
        Caption{"HINTS", level::kHintsCaptionTag, 181}}) {
    eng::BitmapLabel* label = eng::BitmapLabel::create("", "font_36pt.fnt");
    label->setAnchorPoint({0, 0.5f});
    // The place must be set before showSwitchCaption, which measures the room from here to the
    // panel's right edge. The rows are 81 apart: 19, 100 and 181 above the middle.
    label->setPosition(w / 2 - 25, h / 2 + c.dy);
    label->setOpacity(0);
    frame_->addChild(label, 0, c.tag);
    showSwitchCaption(label, Localization::getString(c.key));
  }

  // The two audio switches have no tag of their own, so child() cannot find them. They are reached
  // through their members, and each state shows or hides them separately from its tag lists.
  // showPause sets the stored on or off look before they appear.
  musicButton_ = windowButton("small_music-on_button_off.png", "small_music-off_button_on.png", 0);
  musicButton_->setPosition(w / 2 - 89, 329);
  musicButton_->setOpacity(0);
  musicButton_->setEndedAction(this, &LevelWindow::musicPressed, musicButton_);
  frame_->addChild(musicButton_, 2);
  soundButton_ = windowButton("small_fx-on_button_off.png", "small_fx-off_button_on.png", 0);
  soundButton_->setPosition(w / 2 - 89, 250);
  soundButton_->setOpacity(0);
  soundButton_->setEndedAction(this, &LevelWindow::soundPressed, soundButton_);
  frame_->addChild(soundButton_, 2);
  // The hints switch is a tick box above the music switch.
  TouchableSprite* hintsBox =
      windowButton("pause_button_done.png", "pause_button_done.png", level::kHintsBoxTag);
  // The box looks the same pressed or not. Whether hints are on is told by the tick alone, a
  // separate child one depth above the box.
  hintsBox->setPosition(w / 2 - 89, 408);
  hintsBox->setOpacity(0);
  hintsBox->setEndedAction(this, &LevelWindow::hintsPressed, hintsBox);
  frame_->addChild(hintsBox, 2, level::kHintsBoxTag);
  eng::Sprite* hintsTick = eng::Sprite::createWithSpriteFrameName("done_symbol.png");
  hintsTick->setPosition(hintsBox->getPosition());
  hintsTick->setOpacity(0);
  frame_->addChild(hintsTick, 3, level::kHintsTickTag);

  for (int i = 0; i < 3; ++i) {
    const eng::Vec2 at(w / 2 + 6 + kStarOffsets[static_cast<size_t>(i)], h / 2 + 42);
    // The empty star goes in first, so that an earned star pops in over it.
    for (auto [frame, tag] :
         {std::pair{"star_off.png", level::kStarOffTag}, std::pair{"star_on.png", level::kStarOnTag},
          std::pair{"star_splash.png", level::kStarSplashTag}}) {
      eng::Sprite* star = eng::Sprite::createWithSpriteFrameName(frame);
      star->setPosition(at);
      star->setOpacity(0);
      // All star pictures share depth 0, so the order of adding decides what covers what. The tag
      // is base plus place: the last star has 122, 132 and 142.
      frame_->addChild(star, 0, tag + i);
    }
  }

  eng::BitmapLabel* title = eng::BitmapLabel::create("", "font_36pt.fnt", -1, eng::TextAlignment::Center);
  // textRoom reads this position for the title's band and for the upper limit of the failure's
  // goal text, so moving the title moves both.
  title->setPosition(w / 2, h / 2 + 135);
  title->setOpacity(0);
  frame_->addChild(title, 0, level::kTitleLabelTag);

  eng::BitmapLabel* windowScore =
      eng::BitmapLabel::create("", "font_36pt.fnt", -1, eng::TextAlignment::Center);
  windowScore->setPosition(w / 2, h / 2 - 66);
  windowScore->setVisible(false);
  windowScore->setOpacity(0);
  frame_->addChild(windowScore, 0, level::kWindowScoreTag);

  goalLabel_ = LabelTTF::create("", "font_48pt.fnt", kGoalFontSize, kGoalLineSpacing);
  goalLabel_->setColor({0, 0, 0});
  // Only a starting place: showGoalText moves the label to the middle of the room for the state
  // shown before it fits the text.
  goalLabel_->setPosition(w / 2, h / 2 - 66);
  frame_->addChild(goalLabel_, 0, level::kGoalLabelTag);

  TouchableSprite* rewardCoin =
      TouchableSprite::createWithFrame("coin.png", level::kRewardCoinTag, 0, 0, true, false, 0, true);
  rewardCoin->setPosition(w / 2 + 170, 150);
  rewardCoin->setVisible(false);
  rewardCoin->setOpacity(0);
  frame_->addChild(rewardCoin, 6, level::kRewardCoinTag);
  eng::BitmapLabel* reward =
      eng::BitmapLabel::create("20", "font_24pt_coins.fnt", -1, eng::TextAlignment::Center);
  // The blend for colours already multiplied by their alpha; the usual source-alpha blend would
  // darken the edges of such glyphs.
  reward->setBlendFunc({eng::BF_ONE, eng::BF_ONE_MINUS_SRC_ALPHA});
  // Taken from the coin's place, so the amount stays 30 below the coin if the coin is moved.
  reward->setPosition(rewardCoin->getPosition() + eng::Vec2(0, -30));
  reward->setVisible(false);
  reward->setOpacity(0);
  frame_->addChild(reward, 6, level::kRewardLabelTag);
}

// The dim and flash stay, because they belong to the layer and build does not make them again.
// Calling this with nothing built does nothing.
void LevelWindow::remove() {
  if (connectOffer_) {
    connectOffer_->removeFromParent(true);
    connectOffer_ = nullptr;
  }
  if (frame_) {
    frame_->removeFromParent(true);
    frame_ = nullptr;
    // These point to children of the frame and go with it. A null frame_ is what makes built()
    // false and lets the next build run.
    musicButton_ = soundButton_ = nullptr;
    goalLabel_ = nullptr;
  }
}
