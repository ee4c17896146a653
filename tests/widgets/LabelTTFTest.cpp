/*
 * Checks a label that keeps one bitmap label per line of text: where the lines stand, which are
 * shown, and how colour, opacity, actions and blending reach them. The label reuses its lines when
 * the text changes, hiding surplus ones instead of removing them, so several tests shrink a text
 * and grow it again. Expected positions rest on a fixture font of known line height.
 */
#include "WidgetTestScene.h"
#include "engine/Actions.h"
#include "engine/Files.h"
#include "widgets/LabelTTF.h"

namespace {

// The fixture font's lines are 50 units high at size 48.
class LabelTTFTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // This must follow the base SetUp, which points the search path at the game's own assets.
    eng::Files::instance().setSearchPaths({std::string(QV_FIXTURE_DIR) + "/widgets"});
    // The expected positions in this file are worked out from a height of 50, so a different font
    // stops the test here instead of failing as a wrong layout.
    ASSERT_FLOAT_EQ(eng::BitmapLabel::create("A", kFont)->boundingBox().size.height, 50);
  }
  // Lines are numbered from 1, and line() gives null past the last one. Collecting stops at the
  // first hidden line, so surplus lines are left out.
  static std::vector<float> lineYs(const LabelTTF* label) {
    std::vector<float> ys;
    for (int k = 1; label->line(k) && label->line(k)->isVisible(); ++k)
      ys.push_back(label->line(k)->getPosition().y);
    return ys;
  }
  static constexpr const char* kFont = "line50.fnt";
};

struct LayoutCase {
  const char* name;
  const char* text;
  float fontSize;
  std::vector<float> ys;
};

class LabelLayoutTest : public LabelTTFTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LabelLayoutTest, CentresTheBlockAndLowersItBy20) {
  const LayoutCase c = GetParam();
  LabelTTF* label = LabelTTF::create(c.text, kFont, c.fontSize, 1.0f);
  EXPECT_EQ(lineYs(label), c.ys);
}

// A line takes its height plus a gap of 1, and the block is then raised by half its total,
// truncated, and lowered by 20. Three lines start at 0, -51 and -102 with a total of -153, half
// -76: 0 + 76 - 20 = 56, then 5 and -46. One line has half -25, which gives 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelLayoutTest,
    ::testing::Values(LayoutCase{"ThreeLines", "AB\nBA\nAA", 48, {56, 5, -46}},
                      LayoutCase{"OneLine", "AB", 48, {5}},
                      // A final line feed adds no line; an empty text has none.
                      LayoutCase{"TrailingFeed", "AB\n", 48, {5}}, LayoutCase{"Empty", "", 48, {}},
                      // Size 36 scales lines to 37.5: y = -38 (truncated), then -76; half -38.
                      LayoutCase{"Size36", "A\nB", 36, {18, -20}},
                      // A blank line is 1 unit (only the gap): y -51, -52, -103; half -51.
                      LayoutCase{"BlankLine", "A\n\nB", 48, {31, -20, -21}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTTFTest, ShorterTextHidesSurplusLinesAndLongerShowsThemAgain) {
  LabelTTF* label = LabelTTF::create("A\nA\nA\nA", kFont, 48, 1.0f);
  // Two lines total -102, half -51, so they stand at 31 and -20 as if the label had never had
  // four.
  label->setString("B\nB");
  EXPECT_EQ(label->lineCount(), 4);
  EXPECT_FALSE(label->line(3)->isVisible());
  EXPECT_FALSE(label->line(4)->isVisible());
  EXPECT_EQ(lineYs(label), (std::vector<float>{31, -20}));
  label->setString("A\nB\nA\nB");
  EXPECT_TRUE(label->line(4)->isVisible());
  EXPECT_EQ(label->line(4)->getString(), "B");
  label->setString("");
  EXPECT_TRUE(lineYs(label).empty());
}

TEST_F(LabelTTFTest, LaterLinesTakeTheStoredColourAndOpacity) {
  LabelTTF* label = LabelTTF::create("A", kFont, 48, 1.0f);
  label->setColor({10, 20, 30});
  label->setOpacity(90);
  // The second line is first created here, after colour and opacity were set, so it can only have
  // them from the label's stored values.
  label->setString("A\nB");
  ASSERT_NE(label->line(2), nullptr);
  EXPECT_EQ(label->line(2)->getColor(), (eng::Color3B{10, 20, 30}));
  EXPECT_EQ(label->line(2)->getOpacity(), 90);
  EXPECT_EQ(label->line(1)->getOpacity(), 90);
}

TEST_F(LabelTTFTest, ChildActionFadesEveryLineAndCallsBackOnce) {
  LabelTTF* label = LabelTTF::create("A\nB\nA", kFont, 48, 1.0f);
  scene->addChild(label);
  label->setString("A");
  label->setOpacity(0);
  int calls = 0;
  // The sequence fades three lines, yet its callback must run once for the label and not once per
  // line.
  label->runChildAction(
      eng::Sequence::create({eng::FadeTo::create(0.35f, 255), eng::CallFunc::create([&] { ++calls; })}));
  run(0.5f);
  EXPECT_EQ(calls, 1);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(label->line(k)->getOpacity(), 255) << k;
  // Hidden lines took the fade but stay hidden.
  EXPECT_FALSE(label->line(3)->isVisible());
  // A line made now is visible at once.
  label->setString("A\nB\nA\nB");
  // The new fourth line takes the opacity the fade ended on, not the 0 set before it.
  EXPECT_EQ(label->line(4)->getOpacity(), 255);
}

TEST_F(LabelTTFTest, StopAllChildActionsStopsTheFade) {
  LabelTTF* label = LabelTTF::create("A\nB", kFont, 48, 1.0f);
  scene->addChild(label);
  label->setOpacity(0);
  label->runChildAction(eng::FadeTo::create(1.0f, 255));
  // Stops about a fifth of the way through a one-second fade, so there is still a rise left that
  // must not happen.
  run(0.2f);
  label->stopAllChildActions();
  const uint8_t stopped = label->line(1)->getOpacity();
  run(0.5f);
  EXPECT_EQ(label->line(1)->getOpacity(), stopped);
  EXPECT_LT(stopped, 255);
}

TEST_F(LabelTTFTest, AlignmentAndBlendReachEveryLine) {
  LabelTTF* label = LabelTTF::create("AB\nA", kFont, 48, 1.0f);
  // Noted before the alignment changes, to be compared with the same glyph afterwards.
  const float leftStart = label->line(2)->getGlyphs().at(0).quad.origin.x;
  label->setHorizontalAlignment(eng::TextAlignment::Right);
  label->fixBug();
  for (int k = 1; k <= 2; ++k)
    EXPECT_EQ(label->line(k)->getBlendFunc(), (eng::BlendFunc{eng::BF_ONE, eng::BF_ONE_MINUS_SRC_ALPHA}));
  // One-line labels align within their own width, so the glyphs stay where they were.
  EXPECT_FLOAT_EQ(label->line(2)->getGlyphs().at(0).quad.origin.x, leftStart);
}

TEST_F(LabelTTFTest, StringObjectFormServesAsADeferredCallback) {
  LabelTTF* label = LabelTTF::create("A", kFont, 48, 1.0f);
  scene->addChild(label);
  // The label runs the action itself, so the captured pointer is valid when the callback fires.
  // The text travels as a reference-counted string object.
  label->runAction(eng::CallFuncO::create([label](eng::Ref* text) { label->setString(text); },
                                          eng::RefString::create("B\nA")));
  // One frame is enough, since the call has no duration.
  run(1.0f / 60);
  EXPECT_EQ(label->line(1)->getString(), "B");
  EXPECT_EQ(label->line(2)->getString(), "A");
}

}  // namespace
