// The map's about and settings windows in every shipped language at every design size: each text lies
// inside the window's white panel and keeps clear of the other texts and of the window's pictures; the
// logout caption stays on its button. One language and size a process (ctest runs each case alone).
#include "MapFixture.h"
#include "StringTable.h"
#include "level/LayoutChecks.h"
#include "shell/General.h"
#include "widgets/LabelTTF.h"

namespace {

struct MapWindowCase {
  std::string language;
  eng::Size frame;
};

class MapWindowText : public MapTest, public ::testing::WithParamInterface<MapWindowCase> {
 protected:
  // The scripted host answers with the shipped texts of the language.
  void speak(const std::string& language) {
    const std::string folder = language == "en" ? "values" : "values-" + language;
    const host::StringTable table =
        host::StringTable::loadFile(QV_SOURCE_DIR "/assets/strings/" + folder + "/strings.xml");
    for (const char* key : {"NOTIFICATION", "SOUND_FX", "MUSIC", "HINTS", "LOGOUT", "BRINDLEWICK_TEXT",
                            "CONNECT", "CONNECT_FACEBOOK", "ME", "COMING_SOON"})
      host->texts[key] = table.text(key).value_or(key);
  }

  // Every text of the window, and every other child as a picture to keep clear of.
  static layout::WindowCheck check(const TouchableSprite* window) {
    layout::WindowCheck check{window};
    for (const eng::Node* node : window->getChildren()) {
      if (dynamic_cast<const eng::BitmapLabel*>(node) || dynamic_cast<const LabelTTF*>(node)) {
        check.text("text", node);
      } else {
        check.picture("picture", node);
      }
    }
    return check;
  }
};

TEST_P(MapWindowText, TheAboutAndSettingsTextsFitTheirPanels) {
  speak(GetParam().language);
  launch({.unlocked = 3, .last = 0, .stars = {}}, GetParam().frame.width, GetParam().frame.height);
  const eng::Vec2 toggle{41, General::windowSize.height - 39};
  tap(toggle);
  run(0.35f);
  press(map()->menuButton(Map::kInfo));
  run(0.7f);
  ASSERT_NE(map()->aboutWindow(), nullptr);
  const layout::WindowCheck about = check(map()->aboutWindow());
  EXPECT_EQ(about.texts.size(), 1u) << "the about text";
  about.expectFits("about");

  press(map()->menuButton(Map::kSettings));
  run(0.7f);
  ASSERT_NE(map()->settingsWindow(), nullptr);
  const layout::WindowCheck settings = check(map()->settingsWindow());
  EXPECT_EQ(settings.texts.size(), 4u) << "reminders, sound, music and hints";
  settings.expectFits("settings");

  // The logout caption on its button, clear of the letter beside it (the lit picture covers the button).
  const TouchableSprite* logout = map()->logoutButton();
  const eng::Size button = logout->getContentSize();
  const eng::BitmapLabel* caption = nullptr;
  std::vector<eng::Rect> others;
  for (const eng::Node* node : logout->getChildren()) {
    if (node->getTag() == TouchableSprite::kLitOverlayTag) continue;
    if (auto* label = dynamic_cast<const eng::BitmapLabel*>(node)) {
      caption = label;
    } else {
      others.push_back(node->boundingBox());
    }
  }
  ASSERT_NE(caption, nullptr);
  ASSERT_EQ(others.size(), 1u) << "the letter";
  const eng::Rect box = widgets::textBox(caption);
  EXPECT_TRUE(layout::inside(box, {0, 0, button.width, button.height}, layout::kWindowSlack))
      << layout::describe(box);
  EXPECT_FALSE(layout::overlap(box, others[0], layout::kWindowSlack)) << layout::describe(box);
}

std::vector<MapWindowCase> allCases() {
  std::vector<MapWindowCase> cases;
  for (const std::string& language : layout::shippedLanguages()) {
    for (const eng::Size& frame : layout::kDesignFrames) cases.push_back({language, frame});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndSizes, MapWindowText, ::testing::ValuesIn(allCases()));

}  // namespace
