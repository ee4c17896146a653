// The fold-out menu, the about and settings windows, their switches and the rules that close them.
#include "MapFixture.h"
#include "engine/SpriteFrame.h"
#include "shell/GameData.h"

namespace {

// Drives the map's menu by taps at real positions and reads the result from opacity, scale,
// picture names and stored switches. A test stores its settings, calls start, opens the menu,
// presses a button and runs the clock until the movement is over before it looks. The window
// getters give null until a window is first opened. A closed window is still there at opacity 0,
// so tests read its opacity to tell shown from closed.
class MapMenuTest : public MapTest {
 protected:
  // The music switch is stored before the launch because the game takes it up as it starts. Three
  // levels are unlocked, indices 0 to 2, so index 3 is the first locked one.
  void start(bool musicOn = true) {
    eng::Store::instance().setBoolForKey("musicPlaying", musicOn);
    launch({.unlocked = 3, .last = 0, .stars = {}});
    run(0.3f);
  }
  static TouchableSprite* button(Map::MenuButton b) { return map()->menuButton(b); }
  // Fans the menu out and opens the about window; null when it did not come.
  TouchableSprite* openAbout() {
    // The buttons refuse presses until the menu is fully open, so the wait inside openMenu has to
    // come before the press.
    openMenu();
    press(button(Map::kInfo));
    run(0.7f);
    return map()->aboutWindow();
  }
};

TEST_F(MapMenuTest, TheToggleFansTheButtonsOutInAQuarterCircleAndFoldsThemBack) {
  start();
  openMenu();
  EXPECT_EQ(map()->menuBackground()->getOpacity(), 255);
  EXPECT_EQ(map()->toggleButton()->normalPictureName(), "small_close_button_off.png");
  struct Place {
    Map::MenuButton b;
    eng::Vec2 open, folded;
  };
  // Offsets from the toggle's centre at (41, 921), y pointing up. The open places lie about 142
  // from it, as (68, -124) does with a length of 141.4; the folded ones lie between 51 and 55
  // away. The info button thus opens at (41, 779).
  const Place places[] = {{Map::kInfo, {0, -142}, {-1, -53}},
                          {Map::kTwitter, {68, -124}, {26, -44}},
                          {Map::kFacebook, {121, -73}, {47, -25}},
                          {Map::kSettings, {142, -4}, {55, 2}}};
  for (const Place& p : places) {
    EXPECT_NEAR(button(p.b)->getPosition().x, kToggle.x + p.open.x, 0.01) << p.b;
    EXPECT_NEAR(button(p.b)->getPosition().y, kToggle.y + p.open.y, 0.01) << p.b;
    EXPECT_FLOAT_EQ(button(p.b)->getScale(), 1.0f);
  }
  EXPECT_EQ(effectCount("tap2.mp3"), 1);

  tap(kToggle);
  run(0.35f);
  EXPECT_EQ(map()->menuBackground()->getOpacity(), 0);
  EXPECT_EQ(map()->toggleButton()->normalPictureName(), "small_open_button_off.png");
  for (const Place& p : places) {
    EXPECT_EQ(button(p.b)->getPosition(), kToggle + p.folded) << p.b;
    EXPECT_FLOAT_EQ(button(p.b)->getScale(), 0.4f);
  }
}

TEST_F(MapMenuTest, ButtonsActOnlyOnceTheMenuIsFullyOpen) {
  start();
  tap(kToggle);
  // Stops 0.1 s into the fan-out, well short of the 0.35 s that openMenu allows, so the press
  // comes too early.
  run(0.1f);
  press(button(Map::kSettings));
  // Also lets the fan-out finish. The toggle reverses whatever state the menu is in, so the next
  // tap on it must find the menu open to start folding it.
  run(0.6f);
  EXPECT_EQ(map()->settingsWindow(), nullptr);
  // Folding: the buttons still have their full size for 0.15 s, but the menu is closing.
  tap(kToggle);
  step();
  press(button(Map::kSettings));
  // The folding has to end here too, or the tap in openMenu would not find a closed menu to open.
  run(0.6f);
  EXPECT_EQ(map()->settingsWindow(), nullptr);
  openMenu();
  press(button(Map::kSettings));
  // The window exists as soon as the press has had its frame; there is no need to wait for the
  // fly-in.
  ASSERT_NE(map()->settingsWindow(), nullptr);
}

TEST_F(MapMenuTest, TheSettingsButtonFliesItsWindowInAndOut) {
  start();
  openMenu();
  press(button(Map::kSettings));
  // Within the first 0.15 s the window is still transparent: a second tap starts the fly-in again.
  press(button(Map::kSettings));
  // Had the second press counted as a close, the window would end at opacity 0 and not 255.
  run(0.7f);
  TouchableSprite* settings = map()->settingsWindow();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->getOpacity(), 255);
  EXPECT_FLOAT_EQ(settings->getScale(), 1.0f);
  // The window is fully shown now, so the same button sends it away, growing to three times its
  // size as it fades.
  press(button(Map::kSettings));
  run(0.5f);
  EXPECT_EQ(settings->getOpacity(), 0);
  EXPECT_FLOAT_EQ(settings->getScale(), 3.0f);
}

TEST_F(MapMenuTest, OpeningSettingsFliesTheAboutWindowOut) {
  start();
  openMenu();
  press(button(Map::kInfo));
  run(0.7f);
  ASSERT_NE(map()->aboutWindow(), nullptr);
  EXPECT_EQ(map()->aboutWindow()->getOpacity(), 255);
  // The about window is still open: one press has to send it out and bring the settings in.
  press(button(Map::kSettings));
  run(0.7f);
  EXPECT_EQ(map()->aboutWindow()->getOpacity(), 0);
  EXPECT_EQ(map()->settingsWindow()->getOpacity(), 255);
}

TEST_F(MapMenuTest, TheSwitchesAreStoredTheMomentTheyChange) {
  start(/*musicOn=*/false);
  openMenu();
  press(button(Map::kSettings));
  run(0.7f);
  ASSERT_TRUE(map()->notificationMark()->isVisible());
  // Counted first because the start may already have made such calls; only the difference matters
  // below.
  const int cancels = host->count("cancelTryPlayAgainNotification");

  press(map()->notificationMark());
  EXPECT_FALSE(map()->notificationMark()->isVisible());
  EXPECT_EQ(host->count("cancelTryPlayAgainNotification"), cancels + 1);
  EXPECT_FALSE(ObjCCalls::isNotificated());
  // The mark is hidden now, yet a tap at its place still works the switch. Turning reminders on
  // again makes no further cancel call, so the count stays at one more than before.
  press(map()->notificationMark());
  EXPECT_TRUE(map()->notificationMark()->isVisible());
  EXPECT_EQ(host->count("cancelTryPlayAgainNotification"), cancels + 1);
  EXPECT_TRUE(ObjCCalls::isNotificated());

  press(map()->soundButton());
  EXPECT_EQ(eng::Audio::instance().getEffectsVolume(), 0.0f);
  EXPECT_EQ(map()->soundButton()->normalPictureName(), "small_fx-off_button_off.png");
  EXPECT_FALSE(ObjCCalls::isEffectsPlaying());

  // Music was stored off when the game started: its switch shows it.
  EXPECT_EQ(map()->musicButton()->normalPictureName(), "small_music-off_button_off.png");
  // The lit picture shows the state a press would lead to: music is off, so it is the "on" one.
  EXPECT_EQ(map()->musicButton()->litPictureName(), "small_music-on_button_on.png");
  press(map()->musicButton());
  EXPECT_EQ(eng::Audio::instance().getBackgroundMusicVolume(), 1.0f);
  EXPECT_EQ(map()->musicButton()->normalPictureName(), "small_music-on_button_off.png");
  EXPECT_TRUE(ObjCCalls::isMusicPlaying());

  // Nothing between the presses and this call closes the game, so the values read below must have
  // been stored by the presses themselves.
  reopenStore();
  EXPECT_TRUE(ObjCCalls::isNotificated());
  EXPECT_FALSE(ObjCCalls::isEffectsPlaying());
  EXPECT_TRUE(ObjCCalls::isMusicPlaying());
}

TEST_F(MapMenuTest, TheHintsSwitchShowsTheStoredValueAndStoresAChangeAtOnce) {
  // Stored before start, so the window has to show a value it did not set itself.
  eng::Store::instance().setBoolForKey("hintsShown", false);
  start();
  openMenu();
  press(button(Map::kSettings));
  run(0.7f);
  ASSERT_NE(map()->hintsMark(), nullptr);
  EXPECT_FALSE(map()->hintsMark()->isVisible()) << "stored off";
  press(map()->hintsMark());
  EXPECT_TRUE(map()->hintsMark()->isVisible());
  EXPECT_TRUE(GameData::isHintsShown());
  reopenStore();
  EXPECT_TRUE(ObjCCalls::isHintsShown());
  press(map()->hintsMark());
  EXPECT_FALSE(ObjCCalls::isHintsShown());
  EXPECT_TRUE(ObjCCalls::isNotificated()) << "the reminder switch beside it is left alone";
}

TEST_F(MapMenuTest, ADragOnTheRollClosesTheWindowAndFoldsTheMenuButATapDoesNot) {
  start();
  openMenu();
  press(button(Map::kSettings));
  run(0.7f);
  TouchableSprite* settings = map()->settingsWindow();
  // A locked mark below the window: refused, and the window stays.
  scrollTo(150 - 324);
  // The tap point is worked out from the mark after the scroll, so it follows the mark to its new
  // place. Level 3 is locked because start unlocks only 0 to 2.
  tap(markOnScreen(3));
  run(0.5f);
  EXPECT_EQ(effectCount("wrong.mp3"), 1);
  EXPECT_EQ(settings->getOpacity(), 255);

  // Five moves of 20 units, one frame apart: y goes 170, 190, 210, 230, 250. This single drag must
  // both close the window and fold the menu.
  drag({600, 150}, {600, 250}, 5);
  run(0.5f);
  EXPECT_EQ(settings->getOpacity(), 0);
  EXPECT_EQ(map()->menuBackground()->getOpacity(), 0);
}

// closeForBack closes one layer per call and returns true if it did. False means there was nothing
// to close, and the key is free to quit the game.
TEST_F(MapMenuTest, BackClosesTheWindowThenTheMenuThenLetsTheGameQuit) {
  start();
  EXPECT_FALSE(map()->closeForBack());
  openMenu();
  press(button(Map::kSettings));
  run(0.7f);
  EXPECT_TRUE(map()->closeForBack());
  run(0.5f);
  EXPECT_EQ(map()->settingsWindow()->getOpacity(), 0);
  // The first back takes only the window; the menu behind it stays open for the second.
  EXPECT_EQ(map()->menuBackground()->getOpacity(), 255);
  EXPECT_TRUE(map()->closeForBack());
  run(0.35f);
  EXPECT_EQ(map()->menuBackground()->getOpacity(), 0);
  EXPECT_FALSE(map()->closeForBack());
}

TEST_F(MapMenuTest, TheCloseButtonFliesTheWindowOut) {
  start();
  TouchableSprite* about = openAbout();
  ASSERT_NE(about, nullptr);
  TouchableSprite* close = nullptr;
  // The close button is found among the window's direct children by the picture it shows.
  for (eng::Node* child : about->getChildren())
    if (auto* b = dynamic_cast<TouchableSprite*>(child);
        b && b->normalPictureName() == "window_close_button_off.png")
      close = b;
  ASSERT_NE(close, nullptr);
  // Opening the menu has already played this sound, so the test compares against the count so far.
  int taps = effectCount("tap2.mp3");
  press(close);
  run(0.5f);
  EXPECT_EQ(about->getOpacity(), 0);
  EXPECT_EQ(effectCount("tap2.mp3"), taps + 1);
}

// The about window offers the maker's site and other games only where the host can open their pages: a
// phone's host opens them, the desktop has none to open, and there the logo is a plain picture.
TEST_F(MapMenuTest, TheAboutWindowOffersTheMakersPagesOnlyWhereTheyOpen) {
  for (bool pages : {true, false}) {
    SCOPED_TRACE(pages);
    // Each pass needs a game of its own. gtest's own SetUp comes before the first pair and its
    // TearDown after the last, so the calls stay balanced; the first TearDown here closes a game
    // that was never launched.
    TearDown();
    SetUp();
    // Set before start, so the about window is built for the host this pass describes.
    host->makerPages = pages;
    start();
    TouchableSprite* about = openAbout();
    ASSERT_NE(about, nullptr);
    std::vector<eng::Node*> games;
    eng::Node* logo = nullptr;
    for (eng::Node* child : about->getChildren()) {
      auto* sprite = dynamic_cast<eng::Sprite*>(child);
      if (!sprite) continue;
      // The logo is known by its frame and not by its type, because the type is what differs
      // between the passes: a button with pages, a plain sprite without.
      if (sprite->isFrameDisplayed(
              eng::SpriteFrameCache::instance().spriteFrameByName("brindlewick_logo.png")))
        logo = sprite;
      auto* b = dynamic_cast<TouchableSprite*>(child);
      // rfind with position 0 matches only at the front, so this is a test for the prefix.
      if (b && b->normalPictureName().rfind("about_game_", 0) == 0) games.push_back(b);
    }
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(games.size(), pages ? 4u : 0u);
    EXPECT_EQ(dynamic_cast<TouchableSprite*>(logo) != nullptr, pages);
    // The logo is pressed first and the games in child order, which fixes the order of the calls
    // checked below: the site at 0, the first game at 1, five in all with pages.
    press(logo);
    for (eng::Node* game : games) press(game);
    std::vector<std::string> opened;
    std::copy_if(host->calls.begin(), host->calls.end(), std::back_inserter(opened),
                 [](const std::string& call) { return call.rfind("openURL ", 0) == 0; });
    if (pages) {
      ASSERT_EQ(opened.size(), 5u);
      EXPECT_EQ(opened[0], "openURL https://brindlewick.example/");
      EXPECT_EQ(opened[1], "openURL market://details?id=com.brindlewick.pebblepop");
    } else {
      EXPECT_TRUE(opened.empty());
    }
  }
}

}  // namespace
