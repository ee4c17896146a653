/*
 * Builds a captioned button with a letter sprite beside its text, and an offer window that holds
 * such a button under a message, with a close button at its corner. Both creators return a node
 * that the caller must add to the scene, and taps come back through the callbacks passed in. The
 * window and its parts start at opacity 0, so the caller also has to fade them in.
 */
#include "friends/ConnectButton.h"

#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/Sprite.h"
#include "shell/Localization.h"
#include "widgets/LabelTTF.h"
#include "widgets/TextFit.h"
#include "widgets/TouchableSprite.h"

namespace friends {
namespace {

constexpr int kNoTag = 0;
constexpr int kOnButtonZ = 1;
constexpr float kFadeSeconds = 0.5f;
constexpr float kRightInset = 10, kFootInset = 3;
constexpr float kCaptionShiftX = 18, kCaptionDrop = 4;
constexpr float kLetterGap = 19, kLetterRise = 2;

// The offer window's layout.
constexpr float kWindowTopGap = 20 + 41;
constexpr float kWindowButtonY = 158;
constexpr float kWindowRim = 28, kTextGap = 8;
constexpr float kButtonEdge = 4;
constexpr float kTextFontSize = 36, kTextInterLine = 1.0f;
constexpr float kCloseInsetX = 4, kCloseRiseY = 12;
constexpr int kWindowZ = 5;

}  // namespace

TouchableSprite* createSocialButton(const char* captionKey, std::function<void()> onTap, uint8_t opacity) {
  TouchableSprite* button = TouchableSprite::createWithFrame("window_unlock_invite_butt_off.png", kNoTag, 0,
                                                             0, true, true, 0, true);
  button->setLitFileTexture("window_unlock_invite_butt_on.png");
  button->setIsButton(true);
  // onTap is called without a test, so it must not be empty: an empty std::function throws when
  // called.
  button->setEndedAction([onTap = std::move(onTap)](eng::Ref*) { onTap(); }, button);
  const eng::Size size = button->getContentSize();

  eng::BitmapLabel* caption = eng::BitmapLabel::create("", "font_30pt.fnt", -1, eng::TextAlignment::Center);
  caption->setPosition(size.width / 2 + kCaptionShiftX, size.height / 2 - kCaptionDrop);
  eng::Sprite* letter = eng::Sprite::createWithSpriteFrameName("f_for_connect_button.png");
  // Centred where it stands, clear of the letter at its left and of the button's rounded ends.
  const float half = size.width / 2 - kCaptionShiftX - letter->getContentSize().width - kLetterGap;
  // The room is symmetric about the caption's centre. With a button 300 wide and a letter 20 wide,
  // half is 93 and the room runs from 75 to 261; a caption that fills it puts the letter's centre
  // at 56.
  widgets::fitText(caption, Localization::getString(captionKey),
                   {caption->getPosition().x - half, kButtonEdge, 2 * half, size.height - 2 * kButtonEdge},
                   widgets::Wrap::OneLine);
  button->addChild(caption, kOnButtonZ);

  // Must follow the fitting, since the letter's place depends on the caption's final width.
  letter->setPosition(caption->getPosition().x - caption->boundingBox().size.width / 2 - kLetterGap,
                      caption->getPosition().y + kLetterRise);
  button->addChild(letter, kOnButtonZ);

  // Opacity is set on each of the three nodes, matching the way fadeConnectButton later fades
  // them.
  button->setOpacity(opacity);
  caption->setOpacity(opacity);
  letter->setOpacity(opacity);
  return button;
}

TouchableSprite* createConnectButton(std::function<void()> onTap, uint8_t opacity) {
  return createSocialButton("CONNECT", std::move(onTap), opacity);
}

// Treats the panel as centred on the window, so half of the extra width hangs off each side. For a
// panel of 768, a window of 640 and a button of 200, x is 768 - 64 - 100 - 10 = 594.
eng::Vec2 connectButtonOnPanel(eng::Size panel, eng::Size button, float windowWidth) {
  return {panel.width - (panel.width - windowWidth) / 2 - button.width / 2 - kRightInset,
          button.height / 2 + kFootInset};
}

void fadeConnectButton(eng::Node* button, uint8_t opacity) {
  button->runAction(eng::FadeTo::create(kFadeSeconds, opacity));
  // Only direct children are faded, so anything nested deeper in the button would need its own
  // fade.
  for (eng::Node* child : button->getChildren()) child->runAction(eng::FadeTo::create(kFadeSeconds, opacity));
}

TouchableSprite* createConnectWindow(eng::Size windowSize, std::function<void()> onConnect,
                                     std::function<void(eng::Ref*)> onClose) {
  TouchableSprite* window =
      TouchableSprite::createWithFile("level_complit_window.png", kNoTag, 0, 0, true, true, 1, true);
  const eng::Size size = window->getContentSize();
  window->setPosition(windowSize.width / 2 - 1, windowSize.height - size.height / 2 - kWindowTopGap);
  window->setOpacity(0);

  TouchableSprite* connect = createConnectButton(std::move(onConnect), 0);
  connect->setPosition(size.width / 2, kWindowButtonY);
  // The tag lets the caller find the button again, for instance to fade it in.
  window->addChild(connect, kWindowZ, kConnectButtonTag);

  LabelTTF* text = LabelTTF::create("", "font_36pt.fnt", kTextFontSize, kTextInterLine);
  text->setOpacity(0);
  // Above the button, inside the panel's rim.
  const float low = kWindowButtonY + connect->getContentSize().height / 2 + kTextGap;
  // The text gets what is left above the button. With a button 60 high, low is 196, and a panel
  // 400 high leaves 176; a panel no taller than low plus the rim would leave nothing.
  const eng::Rect room{kWindowRim, low, size.width - 2 * kWindowRim, size.height - kWindowRim - low};
  text->setPosition(room.midX(), room.midY());
  widgets::fitText(text, Localization::getString("CONNECT_FACEBOOK"), room);
  window->addChild(text);

  TouchableSprite* close =
      TouchableSprite::createWithFrame("window_close_button_off.png", kNoTag, 0, 0, true, true, 0, true);
  close->setLitTexture("window_close_button_on.png");
  close->setIsButton(true);
  close->setOpacity(0);
  const eng::Size closeSize = close->getContentSize();
  // The close button overhangs the panel's corner, 4 units to the right and 12 above.
  close->setPosition(size.width - closeSize.width / 2 + kCloseInsetX,
                     size.height - closeSize.height / 2 + kCloseRiseY);
  close->setEndedAction(std::move(onClose), window);
  window->addChild(close);
  return window;
}

}  // namespace friends
