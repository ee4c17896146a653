/*
 * Checks the plist reader in two parts: whole XML documents turned into a tree of PlistValue, and
 * the brace notation for points, sizes and rects. Valid input is read back through the typed
 * getters with their fallbacks. Broken input must fail cleanly, with a reason for documents and
 * with an untouched output for points.
 */
#include <gtest/gtest.h>

#include "engine/Plist.h"

namespace {

TEST(Plist, ReadsEveryKindOfValue) {
  const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>name</key><string>bricks.png</string>
  <key>count</key><integer>-12</integer>
  <key>rate</key><real>2.5</real>
  <key>numeric</key><string>7.25</string>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>list</key><array><integer>1</integer><string>two</string><dict/></array>
</dict></plist>)";
  std::string error;
  auto root = eng::parsePlist(xml, error);
  ASSERT_TRUE(root) << error;
  EXPECT_EQ(root->text("name"), "bricks.png");
  EXPECT_EQ(root->number("count"), -12);
  EXPECT_EQ(root->number("rate"), 2.5);
  EXPECT_EQ(root->number("numeric"), 7.25);
  // The fallback is used when the text is not a number as well as when the key is absent; "7.25"
  // above is converted although it is a string.
  EXPECT_EQ(root->number("name", 99), 99);
  EXPECT_EQ(root->number("absent", 3), 3);
  EXPECT_TRUE(root->flag("on"));
  // A key that is present wins over the fallback, even when its value is false.
  EXPECT_FALSE(root->flag("off", true));
  EXPECT_TRUE(root->flag("absent", true));
  const eng::PlistValue* list = root->find("list");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->array.size(), 3u);
  EXPECT_EQ(list->array[1].string, "two");
  EXPECT_EQ(list->array[2].kind, eng::PlistValue::Kind::Dict);
  // Looking up a key in something that is not a dict gives null.
  EXPECT_EQ(list->find("x"), nullptr);
}

// Number cases need the whole text to be a finite value in range: "12x" has a tail, "nan" is not
// finite, and the twenty nines exceed 64 bits.
TEST(Plist, MalformedDocumentsAreRefusedWithAReason) {
  const char* cases[] = {
      "",
      "<plist version=\"1.0\"><dict><key>a</key><string>b</string>",  // truncated
      "<plist><dict><key>a</key></dict></plist>",                     // key without value
      "<plist><dict><string>a</string></dict></plist>",               // value without key
      "<plist><dict><key>n</key><integer>12x</integer></dict></plist>",
      "<plist><dict><key>r</key><real>nan</real></dict></plist>",
      "<plist><dict><key>n</key><integer>99999999999999999999</integer></dict></plist>",
      "<plist><dict><key>w</key><widget/></dict></plist>",
      "<plist></plist>",
      "\x89PNG\r\n\x1a\n\x00\x00",
  };
  for (const char* xml : cases) {
    SCOPED_TRACE(xml);
    // A fresh string each round, so a reason left by the previous case cannot pass for this one.
    std::string error;
    EXPECT_FALSE(eng::parsePlist(xml, error));
    EXPECT_FALSE(error.empty());
  }
}

// The tags balance, so depth is the one thing wrong here. A parser that recursed 10000 levels
// could exhaust the stack before it reported anything.
TEST(Plist, DeepNestingIsRefusedNotRecursedInto) {
  std::string xml = "<plist>";
  for (int i = 0; i < 10000; ++i) xml += "<array>";
  for (int i = 0; i < 10000; ++i) xml += "</array>";
  xml += "</plist>";
  std::string error;
  EXPECT_FALSE(eng::parsePlist(xml, error));
  EXPECT_NE(error.find("deep"), std::string::npos);
}

TEST(PlistGeometry, PointsSizesAndRects) {
  struct Case {
    const char* text;
    bool point;
    bool rect;
  };
  for (const Case& c :
       {Case{"{1,2}", true, false}, Case{" { -1.5 , 2e1 } ", true, false}, Case{"{{1,2},{3,4}}", false, true},
        Case{"{ {0, 0} , {10.5,4} }", false, true}, Case{"{1,2", false, false}, Case{"{1;2}", false, false},
        Case{"{1,2}x", false, false}, Case{"{{1,2},{3}}", false, false}, Case{"", false, false},
        Case{"{a,b}", false, false}, Case{"{{1,2},{3,4}", false, false}}) {
    SCOPED_TRACE(c.text);
    // No case contains -7, so a parser that stored the first number before finding the fault would
    // be noticed. Given "{1,2", it would leave x at 1.
    eng::Vec2 p{-7, -7};
    eng::Rect r(-7, -7, -7, -7);
    EXPECT_EQ(eng::parsePlistPoint(c.text, p), c.point);
    EXPECT_EQ(eng::parsePlistRect(c.text, r), c.rect);
    if (!c.point) {
      EXPECT_EQ(p, eng::Vec2(-7, -7));  // untouched when malformed
    }
  }
  eng::Vec2 p;
  ASSERT_TRUE(eng::parsePlistPoint(" { -1.5 , 2e1 } ", p));
  EXPECT_EQ(p, eng::Vec2(-1.5f, 20));
  eng::Size s;
  ASSERT_TRUE(eng::parsePlistSize("{30,40}", s));
  EXPECT_EQ(s, eng::Size(30, 40));
  eng::Rect r;
  ASSERT_TRUE(eng::parsePlistRect("{ {0, 1} , {10.5,4} }", r));
  EXPECT_EQ(r, eng::Rect(0, 1, 10.5f, 4));
}

}  // namespace
