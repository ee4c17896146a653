#pragma once
// What the layout tables share: the shipped languages, the frames that pick each design size, boxes that
// must keep apart or inside one another, and the check of a window's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"
#include "widgets/TextFit.h"

namespace layout {

// Languages as the desktop host names them: "values" is English, "values-xx" is xx.
inline std::vector<std::string> shippedLanguages() {
  std::vector<std::string> languages;
  for (const auto& entry : std::filesystem::directory_iterator(QV_SOURCE_DIR "/assets/strings")) {
    const std::string folder = entry.path().filename().string();
    if (folder == "values") languages.push_back("en");
    if (folder.rfind("values-", 0) == 0) languages.push_back(folder.substr(7));
  }
  std::sort(languages.begin(), languages.end());
  return languages;
}

// Frames whose aspect makes the design resolution pick each of its three design sizes.
inline const std::vector<eng::Size> kDesignFrames = {{640, 1136}, {768, 1024}, {640, 960}};

// Boxes that share more than an edge.
inline bool overlap(const eng::Rect& a, const eng::Rect& b, float slack = 0.01f) {
  return a.minX() + slack < b.maxX() && b.minX() + slack < a.maxX() && a.minY() + slack < b.maxY() &&
         b.minY() + slack < a.maxY();
}

inline bool inside(const eng::Rect& inner, const eng::Rect& outer, float slack = 0.01f) {
  return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
         inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

inline std::string describe(const eng::Rect& r) {
  return "[" + std::to_string(r.minX()) + ".." + std::to_string(r.maxX()) + "] x [" +
         std::to_string(r.minY()) + ".." + std::to_string(r.maxY()) + "]";
}

// The white panel of a window's art lies this far inside its frame (rounded corners included).
constexpr float kPanelInset = 24;
// Half a unit either way: texts are laid out to whole units.
constexpr float kWindowSlack = 0.5f;

struct Piece {
  std::string name;
  eng::Rect box;  // in the window's own coordinates
};

// A box in its node's parent's coordinates, taken into the window's.
inline eng::Rect inWindow(const eng::Node* window, const eng::Node* parent, const eng::Rect& box) {
  const eng::Vec2 low = window->convertToNodeSpace(parent->convertToWorldSpace(box.origin));
  const eng::Vec2 high = window->convertToNodeSpace(parent->convertToWorldSpace({box.maxX(), box.maxY()}));
  return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
          std::abs(high.y - low.y)};
}

inline bool shown(const eng::Node* node) {
  return node && node->isVisible();
}

// The texts of a window and the pictures they must keep clear of: each text inside the white panel,
// apart from every other text and every picture.
struct WindowCheck {
  const eng::Node* window;
  std::vector<Piece> texts = {}, pictures = {};

  void text(const std::string& name, const eng::Node* label) {
    if (shown(label)) texts.push_back({name, inWindow(window, label->getParent(), widgets::textBox(label))});
  }
  void picture(const std::string& name, const eng::Node* node) {
    if (shown(node)) pictures.push_back({name, inWindow(window, node->getParent(), node->boundingBox())});
  }

  void expectFits(const std::string& where) const {
    SCOPED_TRACE(where);
    const eng::Size size = window->getContentSize();
    const eng::Rect panel{kPanelInset, kPanelInset, size.width - 2 * kPanelInset,
                          size.height - 2 * kPanelInset};
    for (size_t i = 0; i < texts.size(); ++i) {
      const Piece& t = texts[i];
      EXPECT_GT(t.box.size.width, 0) << t.name << " shows nothing";
      EXPECT_TRUE(inside(t.box, panel, kWindowSlack))
          << t.name << " " << describe(t.box) << " leaves " << describe(panel);
      for (size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(overlap(t.box, texts[j].box, kWindowSlack))
            << t.name << " " << describe(t.box) << " overlaps " << texts[j].name << " "
            << describe(texts[j].box);
      for (const Piece& p : pictures)
        EXPECT_FALSE(overlap(t.box, p.box, kWindowSlack))
            << t.name << " " << describe(t.box) << " overlaps " << p.name << " " << describe(p.box);
    }
  }
};

}  // namespace layout
