// The map's windows (about and settings; the connect offer is the social connection's), the shared fly-in and
// fly-out, and the rules that close them.
#include <array>
#include <cstdio>

#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "friends/ConnectButton.h"
#include "level/LevelEditor.h"
#include "level/window/AudioSwitch.h"
#include "map/Map.h"
#include "map/RollMenu.h"
#include "shell/GameData.h"
#include "shell/General.h"
#include "shell/HostBridge.h"
#include "shell/Localization.h"
#include "shell/ObjCCalls.h"
#include "shell/WindowFlight.h"
#include "widgets/LabelTTF.h"
#include "widgets/TextFit.h"
#include "widgets/TouchableSprite.h"

namespace {

// Seconds the shade takes to fade in closeOtherWindows; closeInfoWindow uses the shorter time
// below.
constexpr float kShadeFadeOthers = 0.35f;
constexpr float kShadeFadeInfo = 0.25f;
constexpr const char* kMakerSite = "https://brindlewick.example/";
// appPressed fills %s with an entry of kGameIds. The longest id has 27 characters, so a page needs
// 47 plus the terminator and fits the 128-byte buffer there.
constexpr const char* kStorePage = "market://details?id=%s";
// The maker's other games; the fifth entry is this game, which the about window does not offer.
constexpr std::array<const char*, 5> kGameIcons = {"about_game_1.png", "about_game_2.png", "about_game_3.png",
                                                   "about_game_4.png", "about_game_5.png"};
// Runs parallel to kGameIcons: an icon's index is also its widget tag and picks the id here, so
// both lists must keep the same order.
constexpr std::array<const char*, 5> kGameIds = {"com.brindlewick.pebblepop", "com.brindlewick.lanternlane",
                                                 "com.brindlewick.mossmaze", "com.brindlewick.tidetiles",
                                                 "com.brindlewick.quorvex"};
constexpr int kShownGames = 4;
constexpr float kGameIconY = 153;
constexpr float kGameIconHalf = 45;
// Texts keep inside the white panel's rounded edge.
constexpr float kWindowRim = 28;
// Half the height a settings label may fill. Two halves make 76, less than the smallest step of 81
// between rows, so neighbouring labels cannot touch.
constexpr float kRowRoomHalf = 38;

// Gives a button the look and touch setup shared by the windows' controls. It starts at opacity 0
// like the window that holds it. A null `lit` leaves it without a lit picture.
TouchableSprite* windowButton(const char* frame, const char* lit) {
  TouchableSprite* b = TouchableSprite::createWithFrame(frame, 0, 0, 0, true, true, 10, true);
  b->setIsButton(true);
  b->setPriority(0);
  if (lit) b->setLitTexture(lit);
  b->setOpacity(0);
  return b;
}

// Counts a window as open at any opacity above 0, so one still fading is included. This is looser
// than kShownOpacity, which toggleWindow and closeForBack use; null counts as closed.
bool isOpen(const TouchableSprite* window) {
  return window && window->getOpacity() > 0;
}

}  // namespace

void Map::openWindow(eng::Node* window) {
  shell::flyInWindow(window);
}

void Map::closeWindow(eng::Node* window) {
  shell::flyOutWindow(window);
}

void Map::playEffectAfterDelay(const char* name) {
  shell::playPitchedEffect(name);
}

// Makes the empty panel that the about and settings windows share, already a child of the map but
// transparent. The caller must store it in its own member, since windows() finds windows only
// through those.
TouchableSprite* Map::buildWindow() {
  TouchableSprite* window =
      TouchableSprite::createWithFile("small_window.png", 0, 0, 0, true, true, 10, true);
  window->setPriority(1);
  float h = window->getContentSize().height;
  // The offsets add up to 169, the gap above the panel: with a screen 960 high and a panel of 500,
  // the centre is at 541 and the top edge at 791.
  window->setPosition(General::windowSize.width / 2 - 1,
                      General::windowSize.height - h * 0.5f - 20 - 41 - 108);
  window->setOpacity(0);
  addChild(window, kWindowZ);
  return window;
}

TouchableSprite* Map::addCloseButton(TouchableSprite* window) {
  TouchableSprite* close = windowButton("window_close_button_off.png", "window_close_button_on.png");
  // Negative values widen the touch area beyond the picture, as they do for the friends panel.
  close->setAdditionalTouchArea(-30, -30);
  eng::Size w = window->getContentSize(), c = close->getContentSize();
  // Puts the button slightly over the panel's corner: 4 past the right edge and 12 above the top.
  close->setPosition(w.width - c.width * 0.5f + 4, w.height - c.height * 0.5f + 12);
  // The window travels as the action's argument, so one handler can close whichever window owns
  // the button.
  close->setEndedAction(this, &Map::closeInfoWindow, window);
  window->addChild(close);
  return close;
}

void Map::buildAboutWindow() {
  TouchableSprite* window = buildWindow();
  aboutWindow_ = window;
  eng::Size w = window->getContentSize();

  // Where the host cannot open the maker's pages the logo is only a picture and no games are offered.
  const bool links = shell::hostBridge().opensMakerPages();
  eng::Sprite* logo = nullptr;
  if (links) {
    TouchableSprite* button = windowButton("brindlewick_logo.png", "brindlewick_logo.png");
    button->setEndedAction(this, &Map::goToBrindlewick, nullptr);
    logo = button;
  } else {
    logo = eng::Sprite::createWithSpriteFrameName("brindlewick_logo.png");
    logo->setOpacity(0);
  }
  logo->setPosition(w.width * 0.5f, w.height - logo->getContentSize().height - 7);
  window->addChild(logo);

  // The about text is a picture named by the localised text; without one the text itself is shown.
  const char* textFrame = Localization::getString("BRINDLEWICK_TEXT");
  if (eng::SpriteFrameCache::instance().hasFrame(textFrame)) {
    eng::Sprite* text = eng::Sprite::createWithSpriteFrameName(textFrame);
    text->setOpacity(0);
    // The picture gets no position of its own, so its lower left corner lies on the panel's and
    // its artwork must be drawn to the panel's layout.
    text->ignoreAnchorPointForPosition(true);
    window->addChild(text);
  } else {
    eng::logLine("Map: no picture for the about text, showing it as text");
    LabelTTF* text = LabelTTF::create("", "font_36pt.fnt", 40, 6);
    text->setOpacity(0);
    // Between the logo and the row of game icons.
    const float low = kGameIconY + kGameIconHalf,
                high = logo->getPosition().y - logo->getContentSize().height / 2;
    // The room starts at 153 + 45 = 198, the top of the icon row, and ends at the logo's lower
    // edge.
    const eng::Rect room{kWindowRim, low, w.width - 2 * kWindowRim, high - low};
    text->setPosition(room.midX(), room.midY());
    widgets::fitText(text, textFrame, room);
    window->addChild(text);
  }

  addCloseButton(window);

  for (int i = 0; links && i < kShownGames; ++i) {
    TouchableSprite* icon = TouchableSprite::createWithFrame(kGameIcons[i], i, 0, 0, true, true, 10, true);
    icon->setIsButton(true);
    icon->setPriority(0);
    icon->setOpacity(0);
    // A row of four centred on the panel.
    icon->setPosition(w.width * 0.5f + 1 + (float(i) - 1.5f) * 99, kGameIconY);
    // The icon passes itself as sender, and appPressed reads its tag to learn which game was
    // chosen.
    icon->setEndedAction(this, &Map::appPressed, icon);
    window->addChild(icon);
  }
}

void Map::buildSettingsWindow() {
  TouchableSprite* window = buildWindow();
  settingsWindow_ = window;
  eng::Size w = window->getContentSize();

  logoutButton_ = friends::createSocialButton(
      "LOGOUT", [this] { logoutFacebookPressed(nullptr); }, 0);
  logoutButton_->setPosition(w.width * 0.5f - 3, 43);
  window->addChild(logoutButton_);

  // Rows run from the bottom up. The rises must match the offsets of the controls placed below: 0
  // for notifications, 81 for sound, 163 for music and 244 for hints.
  const char* rows[] = {"NOTIFICATION", "SOUND_FX", "MUSIC", "HINTS"};
  const float rowRise[] = {0, 81, 163, 244};
  for (int r = 0; r < 4; ++r) {
    eng::BitmapLabel* label = eng::BitmapLabel::create(Localization::getString(rows[r]), "font_36pt.fnt", -1,
                                                       eng::TextAlignment::Left);
    label->setOpacity(0);
    label->setAnchorPoint({0, 0.5f});
    label->ignoreAnchorPointForPosition(true);
    label->setPosition(w.width * 0.5f - 50, w.height * 0.5f - 83 + rowRise[r]);
    // From its place to the panel's right edge, clear of the rows above and below.
    const std::string text = label->getString();
    const float middle = label->getPosition().y + label->getContentSize().height / 2;
    widgets::fitText(label, text,
                     {label->getPosition().x, middle - kRowRoomHalf,
                      w.width - kWindowRim - label->getPosition().x, 2 * kRowRoomHalf},
                     widgets::Wrap::OneLine);
    window->addChild(label);
  }

  // Built first because the other three controls take their positions from this mark: its y of 150
  // puts sound at 231, music at 313 and hints at 394.
  notificationMark_ =
      addTickBox(window, {w.width * 0.5f - 116, 150}, ObjCCalls::isNotificated(), &Map::notificationChanged);
  hintsMark_ = addTickBox(window, notificationMark_->getPosition() + eng::Vec2{0, 244},
                          GameData::isHintsShown(), &Map::hintsChanged);

  musicButton_ = windowButton("small_music-on_button_off.png", "small_music-off_button_on.png");
  musicButton_->setPosition(notificationMark_->getPosition() + eng::Vec2{0, 163});
  musicButton_->setEndedAction(this, &Map::musicPressed, nullptr);
  window->addChild(musicButton_, 2);

  soundButton_ = windowButton("small_fx-on_button_off.png", "small_fx-off_button_on.png");
  soundButton_->setPosition(notificationMark_->getPosition() + eng::Vec2{0, 81});
  soundButton_->setEndedAction(this, &Map::soundPressed, nullptr);
  window->addChild(soundButton_, 2);
  // Both buttons are created with fixed pictures, so the stored settings are applied once they
  // exist.
  showStoredAudioSwitch(musicButton_, AudioChannel::Music);
  showStoredAudioSwitch(soundButton_, AudioChannel::Effects);

  addCloseButton(window);
}

// The tick's visibility holds the switch's state, which the change handlers read and flip, while
// its opacity is left to the window's fading. Box and tick are both children of the window, which
// keeps the returned pointer valid.
eng::Sprite* Map::addTickBox(TouchableSprite* window, eng::Vec2 at, bool on,
                             void (Map::*changed)(eng::Ref*)) {
  TouchableSprite* box = windowButton("pause_button_done.png", "pause_button_done.png");
  box->setPosition(at);
  box->setEndedAction(this, changed, nullptr);
  window->addChild(box);
  eng::Sprite* tick = eng::Sprite::createWithSpriteFrameName("done_symbol.png");
  tick->setPosition(at);
  tick->setOpacity(0);
  tick->setVisible(on);
  window->addChild(tick, 2);
  return tick;
}

// Closes the other windows first, then decides by opacity: at 49 or less the window is opened,
// even if it was still fading out.
void Map::toggleWindow(TouchableSprite* window) {
  closeOtherWindows(window);
  if (window->getOpacity() > kShownOpacity) {
    closeWindow(window);
  } else {
    openWindow(window);
  }
  LevelEditor::playTapSound();
}

// Ignored until the menu is fully fanned out. The window is built on the first press and reused
// afterwards.
void Map::brindlewickPressed(eng::Ref*) {
  if (!menuIsOpen()) return;
  if (!aboutWindow_) buildAboutWindow();
  toggleWindow(aboutWindow_.get());
}

void Map::settingsWindowPressed(eng::Ref*) {
  if (!menuIsOpen()) return;
  if (!settingsWindow_) buildSettingsWindow();
  toggleWindow(settingsWindow_.get());
}

void Map::goToBrindlewick(eng::Ref*) {
  ObjCCalls::OpenURL(kMakerSite);
}

void Map::appPressed(eng::Ref* sender) {
  auto* icon = dynamic_cast<TouchableSprite*>(sender);
  // The tag becomes an array index, so a sender of another type or a tag outside 0 to 4 is dropped
  // here.
  if (!icon || icon->getWidgetTag() < 0 || icon->getWidgetTag() >= int(kGameIds.size())) return;
  char page[128];
  std::snprintf(page, sizeof page, kStorePage, kGameIds[icon->getWidgetTag()]);
  ObjCCalls::OpenURL(page);
}

void Map::fadeShade(float seconds) {
  // Stops a fade already under way so that two do not drive the opacity together.
  shade_->stopAllActions();
  shade_->runAction(eng::FadeTo::create(seconds, 0));
}

// Closes without a tap sound and then makes the connect offer if it is due. showFbConnectWindow
// records the offer as shown before opening it, so closing several windows in a row brings it up
// once.
void Map::closeButtonPressedWithoutMusic(eng::Node* window) {
  closeWindow(window);
  if (shouldOfferConnection()) showFbConnectWindow(nullptr);
}

void Map::closeOtherWindows(eng::Node* except) {
  // windows() returns a copy of the pointers, so an offer window first built during this loop is
  // not in it and stays open.
  for (TouchableSprite* window : windows())
    if (window != except && isOpen(window)) closeButtonPressedWithoutMusic(window);
  RollMenu::sharedInstance()->enableTouch();
  fadeShade(kShadeFadeOthers);
}

void Map::closeIfVisible() {
  for (TouchableSprite* window : windows())
    if (isOpen(window)) closeButtonPressedWithoutMusic(window);
  // Only full opacity counts, so a menu still moving is left to finish.
  if (menuBackground_->getOpacity() == 255) pausePressed(nullptr);
}

// Unlike closeButtonPressedWithoutMusic, this plays the tap sound and does not raise the connect
// offer. The offer window closes through it too.
void Map::closeInfoWindow(eng::Ref* window) {
  fadeShade(kShadeFadeInfo);
  RollMenu::sharedInstance()->enableTouch();
  closeWindow(dynamic_cast<eng::Node*>(window));
  LevelEditor::playTapSound();
}

// Takes one layer per press: the first closes the windows and leaves the menu fanned out, the next
// folds the menu, and a further one returns false.
bool Map::closeForBack() {
  bool closed = false;
  for (TouchableSprite* window : windows()) {
    // A window faded to 49 or less is treated as gone, so it does not use up the press.
    if (window && window->getOpacity() > kShownOpacity) {
      closeButtonPressedWithoutMusic(window);
      closed = true;
    }
  }
  if (closed) return true;
  // A fanned-out menu (open or still opening) folds; one already folding needs nothing.
  if (!menuIsFanned()) return false;
  fold();
  LevelEditor::playTapSound();
  return true;
}
