// Texts broken to a room's width and shrunk until they lie inside it, on the fixture font whose letters and
// space are 22 units wide and whose lines are 50 units high.
#include "WidgetTestScene.h"
#include "engine/Files.h"
#include "engine/Labels.h"
#include "widgets/LabelTTF.h"
#include "widgets/TextFit.h"

namespace {

constexpr const char* kFont = "line50.fnt";

class TextFitTest : public WidgetTest {
 protected:
  // The font is named without a folder, so the search path must be set before a test creates a
  // label.
  void SetUp() override {
    WidgetTest::SetUp();
    eng::Files::instance().setSearchPaths({std::string(QV_FIXTURE_DIR) + "/widgets"});
  }
  // Allows half a unit over each edge for rounding: in a room starting at x = 10, a box starting
  // at 9.5 still passes.
  static bool inside(const eng::Rect& box, const eng::Rect& room) {
    return box.minX() >= room.minX() - 0.5f && box.maxX() <= room.maxX() + 0.5f &&
           box.minY() >= room.minY() - 0.5f && box.maxY() <= room.maxY() + 0.5f;
  }
};

struct FitCase {
  const char* what;
  const char* text;
  eng::Size room;
  widgets::Wrap wrap;
  // Null leaves the line breaks unchecked, for cases where only the scale matters.
  const char* shown;
  float lowest, highest;  // the scale it is drawn at
};

TEST_F(TextFitTest, BreaksToTheRoomThenShrinksUntilInside) {
  // Widths follow from 22 units a character: "AB AB" is 110 and fits 120, while a third "AB" makes
  // 176 and has to wrap. The one-line caption is 11 characters, 242 wide, so a room of 121 allows
  // at most 0.5. In the case where breaks give way, three lines need 150 of 101 units, but "AAAA
  // BBBB" is 198 wide, and two lines take 100.
  const std::vector<FitCase> cases = {
      {"a text that fits stays as it is", "AB AB", {200, 60}, widgets::Wrap::Lines, "AB AB", 1, 1},
      {"a wide text breaks at spaces", "AB AB AB AB", {120, 120}, widgets::Wrap::Lines, "AB AB\nAB AB", 1, 1},
      {"even lines: no word left alone", "AAAAA B B", {160, 120}, widgets::Wrap::Lines, "AAAAA\nB B", 1, 1},
      {"too tall: drawn smaller", "AB AB AB AB", {120, 60}, widgets::Wrap::Lines, nullptr, 0.3f, 0.7f},
      {"a caption keeps to one line",
       "AB AB AB AB",
       {121, 60},
       widgets::Wrap::OneLine,
       "AB AB AB AB",
       0.3f,
       0.5f},
      {"its own line breaks are kept when they fit",
       "AB\nAB",
       {200, 120},
       widgets::Wrap::Lines,
       "AB\nAB",
       1,
       1},
      {"its own line breaks give way when they would make it much smaller",
       "AAAA\nBBBB\nAAAA",
       {300, 101},
       widgets::Wrap::Lines,
       "AAAA BBBB\nAAAA",
       1,
       1},
      {"a word wider than the room shrinks",
       "AAAAAAAAAA",
       {110, 60},
       widgets::Wrap::Lines,
       "AAAAAAAAAA",
       0.45f,
       0.5f},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    eng::BitmapLabel* label = eng::BitmapLabel::create("", kFont, -1, eng::TextAlignment::Center);
    label->setAnchorPoint({0.5f, 0.5f});
    // Starts away from the origin, so a fit that looked only at the room's size would not pass
    // unnoticed.
    const eng::Rect room{10, 20, c.room.width, c.room.height};
    label->setPosition(room.midX(), room.midY());
    const float scale = widgets::fitText(label, c.text, room, c.wrap);
    if (c.shown) {
      EXPECT_EQ(label->getString(), c.shown);
    }
    // The returned scale has to be the one the label really carries.
    EXPECT_FLOAT_EQ(label->getScale(), scale);
    EXPECT_GE(scale, c.lowest);
    EXPECT_LE(scale, c.highest);
    EXPECT_TRUE(inside(widgets::textBox(label), room));
  }
}

TEST_F(TextFitTest, ANumberStaysOnTheLineOfTheWordItCounts) {
  eng::BitmapLabel* label = eng::BitmapLabel::create("", kFont, -1, eng::TextAlignment::Center);
  // By width alone "AB 22" would fit on the first line, being 66 of 90 units; "22 AB AB" is 132
  // and must break.
  const eng::Rect room{0, 0, 90, 200};
  label->setPosition(room.midX(), room.midY());
  // Digits are not in the fixture font: they take no room, yet they never end a line.
  widgets::fitText(label, "AB 22 AB AB", room);
  EXPECT_EQ(label->getString(), "AB\n22 AB\nAB") << "not \"AB 22\" on the first line";
}

TEST_F(TextFitTest, AMultiLineLabelFitsItsVisibleLines) {
  LabelTTF* label = LabelTTF::create("", kFont, 48, 1);
  const eng::Rect room{0, 0, 120, 110};
  label->setPosition(room.midX(), room.midY());
  widgets::fitText(label, "AB AB AB AB AB AB", room);
  EXPECT_TRUE(inside(widgets::textBox(label), room));
  EXPECT_LT(label->getScale(), 1) << "three lines of 51 do not fit 110";
  int shown = 0;
  // Lines are numbered from 1, and lineCount() may include hidden ones, so visibility is what gets
  // counted.
  for (int k = 1; k <= label->lineCount(); ++k) shown += label->line(k)->isVisible();
  EXPECT_GE(shown, 2);
  // A shorter text later: the surplus lines are hidden and the box is the visible lines'.
  widgets::fitText(label, "AB", room);
  // The same label was shrunk just before, so this also proves that a new fit does not start from
  // the old scale.
  EXPECT_FLOAT_EQ(label->getScale(), 1);
  EXPECT_FLOAT_EQ(widgets::textBox(label).size.height, 50);
}

}  // namespace
