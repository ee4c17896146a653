#include "widgets/TextFit.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "engine/Labels.h"
#include "widgets/LabelTTF.h"

namespace widgets {
namespace {

// Each try draws the text this much smaller; enough tries to reach a tenth of the size.
constexpr float kShrinkStep = 0.95f;
constexpr int kMostTries = 45;
constexpr float kSlack = 0.5f;
constexpr int kBalanceSteps = 12;
// Flowing a text past its own line breaks must win this much size to be worth it.
constexpr float kReflowGain = 1.15f;

bool isNumber(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct Word {
  std::string text;
  float width;
};

// The words of each paragraph with their widths in the font at scale 1, measured by the engine's own label.
struct MeasuredText {
  std::vector<std::vector<Word>> paragraphs;
  float space = 0;

  MeasuredText(const std::string& text, const std::string& font) {
    eng::RefPtr<eng::BitmapLabel> ruler(eng::BitmapLabel::create(" ", font));
    space = ruler->getContentSize().width;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::vector<Word>& words = paragraphs.emplace_back();
      for (size_t at = start; at < end;) {
        size_t stop = text.find(' ', at);
        if (stop == std::string::npos || stop > end) stop = end;
        if (stop > at) {
          const std::string word = text.substr(at, stop - at);
          ruler->setString(word);
          const float width = ruler->getContentSize().width;
          // A number stays on the line of the word it counts ("22 blue", "in 7 moves").
          if (!words.empty() && isNumber(words.back().text)) {
            words.back().text += " " + word;
            words.back().width += space + width;
          } else {
            words.push_back({word, width});
          }
        }
        at = stop + 1;
      }
      start = end + 1;
    }
    // A final line feed ends the last line; it starts no new one.
    if (!text.empty() && text.back() == '\n') paragraphs.pop_back();
  }

  // Every paragraph run into one.
  MeasuredText flowed() const {
    MeasuredText one = *this;
    one.paragraphs.assign(1, {});
    for (const std::vector<Word>& words : paragraphs)
      one.paragraphs[0].insert(one.paragraphs[0].end(), words.begin(), words.end());
    return one;
  }

  // As many lines as a greedy wrap at `width` needs, but as even as those lines can be: a last word is
  // not left alone on a line of its own.
  std::string balanced(float width) const {
    const size_t lines = lineCount(width);
    float low = 0, high = width;
    for (int i = 0; i < kBalanceSteps; ++i) {
      const float middle = (low + high) / 2;
      (lineCount(middle) > lines ? low : high) = middle;
    }
    return wrapped(high);
  }

  size_t lineCount(float width) const {
    const std::string text = wrapped(width);
    return size_t(std::count(text.begin(), text.end(), '\n'));
  }

  // Greedy: as many words on a line as fit `width`; a word wider than that stands alone.
  std::string wrapped(float width) const {
    std::string out;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
      if (p > 0) out += '\n';
      float line = -1;
      for (const Word& word : paragraphs[p]) {
        if (line >= 0 && line + space + word.width <= width) {
          out += ' ';
          line += space + word.width;
        } else {
          if (line >= 0) out += '\n';
          line = word.width;
        }
        out += word.text;
      }
    }
    return out;
  }
};

bool inside(const eng::Rect& box, const eng::Rect& room) {
  return box.minX() >= room.minX() - kSlack && box.maxX() <= room.maxX() + kSlack &&
         box.minY() >= room.minY() - kSlack && box.maxY() <= room.maxY() + kSlack;
}

// Tries smaller and smaller scales; `show` sets the wrapped text, the node's scale is set here.
float shrinkLines(eng::Node* label, const MeasuredText& words, float glyphScale, const eng::Rect& room,
                  Wrap wrap, const std::function<void(const std::string&)>& show) {
  float scale = 1;
  for (int attempt = 0;; ++attempt) {
    const float width = room.size.width / (scale * glyphScale);
    show(wrap == Wrap::Lines ? words.balanced(width) : words.wrapped(std::numeric_limits<float>::max()));
    label->setScale(scale);
    if (inside(textBox(label), room) || attempt == kMostTries) return scale;
    scale *= kShrinkStep;
  }
}

// The text's own line breaks are kept unless they would make it much smaller than flowing it freely.
float shrinkUntilInside(eng::Node* label, const MeasuredText& words, float glyphScale, const eng::Rect& room,
                        Wrap wrap, const std::function<void(const std::string&)>& show) {
  const float kept = shrinkLines(label, words, glyphScale, room, wrap, show);
  if (kept >= 1 || wrap == Wrap::OneLine || words.paragraphs.size() < 2) return kept;
  const float flowed = shrinkLines(label, words.flowed(), glyphScale, room, wrap, show);
  if (flowed > kept * kReflowGain) return flowed;
  return shrinkLines(label, words, glyphScale, room, wrap, show);
}

eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
  const float minX = std::min(a.minX(), b.minX()), minY = std::min(a.minY(), b.minY());
  return {minX, minY, std::max(a.maxX(), b.maxX()) - minX, std::max(a.maxY(), b.maxY()) - minY};
}

}  // namespace

float fitText(eng::BitmapLabel* label, const std::string& text, const eng::Rect& room, Wrap wrap) {
  const std::string font = label->getFontFile();
  return shrinkUntilInside(label, MeasuredText(text, font), 1, room, wrap,
                           [label](const std::string& lines) { label->setString(lines); });
}

float fitText(LabelTTF* label, const std::string& text, const eng::Rect& room, Wrap wrap) {
  return shrinkUntilInside(label, MeasuredText(text, label->fontFile()),
                           label->fontSize() / LabelTTF::kBaseFontSize, room, wrap,
                           [label](const std::string& lines) { label->setString(lines); });
}

eng::Rect textBox(const eng::Node* node) {
  const auto* block = dynamic_cast<const LabelTTF*>(node);
  if (!block) return node->boundingBox();
  eng::Rect lines;
  bool any = false;
  for (int k = 1; k <= block->lineCount(); ++k) {
    const eng::BitmapLabel* line = block->line(k);
    if (!line->isVisible() || line->getString().empty()) continue;
    lines = any ? unite(lines, line->boundingBox()) : line->boundingBox();
    any = true;
  }
  const eng::Vec2 at = block->getPosition();
  const float sx = block->getScaleX(), sy = block->getScaleY();
  if (!any) return {at.x, at.y, 0, 0};
  return {at.x + sx * lines.minX(), at.y + sy * lines.minY(), sx * lines.size.width, sy * lines.size.height};
}

}  // namespace widgets
