#include "widgets/LabelTTF.h"

#include <algorithm>

#include "engine/Action.h"

namespace {

// As successive line reads: a final line feed adds no empty line, an empty text has no lines.
std::vector<std::string> splitLines(const std::string& text) {
  // "a\n\nb" gives "a", "" and "b", so an empty line in the middle keeps its place, while "a\n"
  // gives just "a".
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

LabelTTF::LabelTTF(const std::string& fontFile, float fontSize, float interLineSize)
    : fontSize_(fontSize), interLineSize_(interLineSize), fontFile_(fontFile) {}

LabelTTF::~LabelTTF() {
  // Pays back the retain taken in runChildAction for the actions still on the list.
  for (eng::Action* action : childActions_) action->release();
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontFile, float fontSize,
                           float interLineSize) {
  auto* label = new LabelTTF(fontFile, fontSize, interLineSize);
  label->autorelease();
  label->layout(splitLines(text));
  return label;
}

eng::BitmapLabel* LabelTTF::line(int k) const {
  return dynamic_cast<eng::BitmapLabel*>(getChildByTag(k));
}

// Counts hidden lines too, since they keep their tags; it is not the line count of the current
// text.
int LabelTTF::lineCount() const {
  int k = 0;
  while (line(k + 1)) ++k;
  return k;
}

eng::BitmapLabel* LabelTTF::newLine(int k, const std::string& text) {
  eng::BitmapLabel* label = eng::BitmapLabel::create(text, fontFile_);
  label->setColor(getColor());
  // The font is drawn at size 48, so a fontSize of 24 gives a scale of 0.5.
  label->setScale(fontSize_ / kBaseFontSize);
  // A fade on the label may have moved its lines away from the stored opacity; new lines follow line 1.
  const eng::BitmapLabel* first = line(1);
  label->setOpacity(first ? first->getOpacity() : getOpacity());
  label->setWidth(-1);
  label->setAnchorPoint({0.5f, 0.5f});
  addChild(label, 0, k);
  return label;
}

void LabelTTF::layout(const std::vector<std::string>& lines) {
  int y = 0;
  int k = 1;
  for (const std::string& text : lines) {
    eng::BitmapLabel* label = line(k);
    if (label) {
      label->setVisible(true);
      label->setString(text);
    } else {
      label = newLine(k, text);
    }
    label->setPosition(0, float(y));
    // Uses the scaled height of the line just filled, so its string must be set before this step.
    // The result is cut to a whole number.
    y = static_cast<int>(float(y) - (interLineSize_ + label->boundingBox().size.height));
    ++k;
  }
  for (int extra = k; eng::BitmapLabel* surplus = line(extra); ++extra) surplus->setVisible(false);

  const int half = y / 2;
  for (int n = 1; eng::BitmapLabel* label = line(n); ++n) {
    // Hidden lines sit behind the shown ones, so the first hidden one ends the pass.
    if (!label->isVisible()) break;
    const eng::Vec2 p = label->getPosition();
    label->setPosition(p.x, p.y - float(half) - float(kBlockDrop));
  }
}

void LabelTTF::setString(const std::string& text) {
  layout(splitLines(text));
}

void LabelTTF::setString(eng::Ref* text) {
  // Null or an object of another type counts as an empty text, which hides every line.
  const auto* string = dynamic_cast<const eng::RefString*>(text);
  setString(string ? string->str() : std::string());
}

void LabelTTF::setOpacity(uint8_t opacity) {
  eng::Node::setOpacity(opacity);
  for (eng::Node* child : getChildren()) child->setOpacity(opacity);
}

void LabelTTF::setColor(eng::Color3B color) {
  eng::Node::setColor(color);
  for (eng::Node* child : getChildren()) child->setColor(color);
}

void LabelTTF::setHorizontalAlignment(eng::TextAlignment alignment) {
  for (eng::Node* child : getChildren()) {
    if (auto* label = dynamic_cast<eng::BitmapLabel*>(child)) label->setAlignment(alignment);
  }
}

void LabelTTF::runChildAction(eng::FiniteTimeAction* action) {
  if (!action) return;
  // Actions without a target have finished and are let go here. This must come before the new
  // action joins the list, as it has no target until runAction and would be dropped at once.
  std::erase_if(childActions_, [](eng::Action* a) {
    if (a->getTarget()) return false;
    a->release();
    return true;
  });
  action->retain();
  childActions_.push_back(action);
  runAction(action);
}

void LabelTTF::stopAllChildActions() {
  for (eng::Node* child : getChildren()) child->stopAllActions();
  for (eng::Action* action : childActions_) {
    // The reference held by the list keeps a finished action readable here; it is given up after
    // the stop, not before.
    if (action->getTarget()) stopAction(action);
    action->release();
  }
  childActions_.clear();
}

void LabelTTF::fixBug() {
  for (eng::Node* child : getChildren()) {
    if (auto* label = dynamic_cast<eng::BitmapLabel*>(child))
      label->setBlendFunc({eng::BF_ONE, eng::BF_ONE_MINUS_SRC_ALPHA});
  }
}
