// Where each text of the level window may stand in each state, and its fitting there: the title in its
// band under the top rim, the goal text between the pictures above and the buttons below it, the score
// of the completion, and the offer's caption on its button.
#include <algorithm>

#include "engine/Labels.h"
#include "engine/Node.h"
#include "level/LevelEditor.h"
#include "level/window/LevelWindowTags.h"
#include "widgets/LabelTTF.h"
#include "widgets/TextFit.h"
#include "widgets/TouchableSprite.h"

namespace {

// The white panel's edge with its rounded corners, inside the window's frame.
constexpr float kRim = 28;
constexpr float kGap = 4;
// Between the title and the goal text under it, more than between a text and a picture.
constexpr float kTextGap = 12;
constexpr float kTitleHalfHeight = 44;
// The offer's caption starts here and ends before the price and its coin.
constexpr float kOfferTextLeft = 40;
constexpr float kOfferTextRoom = 260;
constexpr float kOfferTextInset = 8;
// Half the height of a switch's row in the pause state (the rows stand 81 apart).
constexpr float kSwitchRowHalf = 38;

// By the picture's own size: a star or button may be in the middle of a pop when the text is laid out.
float top(const eng::Node* node) {
  return node->getPosition().y + node->getContentSize().height / 2;
}
float bottom(const eng::Node* node) {
  return node->getPosition().y - node->getContentSize().height / 2;
}

}  // namespace

eng::Rect LevelEditor::windowTextRoom(WindowText text) const {
  const eng::Size size = levelWindow->getContentSize();
  const float left = kRim, width = size.width - 2 * kRim;
  const eng::Node* title = windowChild(level::kTitleLabelTag);
  const eng::Node* star = windowChild(level::kStarOffTag);
  const eng::Node* rowButton = windowChild(level::kMenuButtonTag);
  auto between = [&](float low, float high) {
    return eng::Rect{left, low + kGap, width, high - low - 2 * kGap};
  };
  switch (text) {
    case WindowText::Title: {
      const float y = title->getPosition().y;
      const float half = std::min(kTitleHalfHeight, size.height - kRim - y);
      return {left, y - half, width, 2 * half};
    }
    case WindowText::StartGoal:
      return between(top(windowChild(level::kPlayButtonTag)), bottom(star));
    case WindowText::PauseGoal:
      return between(top(rowButton), bottom(windowChild(level::kSeparatorTag)));
    case WindowText::FailureGoal:
      return between(top(windowChild(level::kOfferButtonTag)),
                     title->getPosition().y - kTitleHalfHeight - kTextGap + kGap);
    case WindowText::CompletionScore:
      return between(top(rowButton), bottom(star));
    case WindowText::OfferCaption: {
      const float height = windowChild(level::kOfferButtonTag)->getContentSize().height;
      return {kOfferTextLeft, kOfferTextInset, kOfferTextRoom, height - 2 * kOfferTextInset};
    }
  }
  return {};
}

void LevelEditor::showWindowTitle(const std::string& text) {
  auto* title = static_cast<eng::BitmapLabel*>(windowChild(level::kTitleLabelTag));
  widgets::fitText(title, text, windowTextRoom(WindowText::Title));
  title->setVisible(true);
}

void LevelEditor::showGoalText(WindowText room) {
  const eng::Rect into = windowTextRoom(room);
  // The label centres its block on its origin.
  goalLabel->setPosition(into.midX(), into.midY());
  widgets::fitText(goalLabel, levelGoalText(), into);
  goalLabel->setVisible(true);
}

void LevelEditor::showWindowScore(const std::string& text) {
  auto* windowScore = dynamic_cast<eng::BitmapLabel*>(windowChild(level::kWindowScoreTag));
  if (!windowScore) return;
  widgets::fitText(windowScore, text, windowTextRoom(WindowText::CompletionScore));
}

void LevelEditor::showSwitchCaption(eng::BitmapLabel* caption, const std::string& text) {
  // From its place to the panel's right edge, on its own row.
  const float right = levelWindow->getContentSize().width - kRim;
  const eng::Vec2 at = caption->getPosition();
  widgets::fitText(caption, text, {at.x, at.y - kSwitchRowHalf, right - at.x, 2 * kSwitchRowHalf},
                   widgets::Wrap::OneLine);
}

void LevelEditor::showOfferCaption(const std::string& text) {
  eng::Node* offer = windowChild(level::kOfferButtonTag);
  auto* caption = static_cast<eng::BitmapLabel*>(offer->getChildByTag(level::kOfferLabelTag));
  caption->setAnchorPoint({0, 0.5f});
  caption->setPosition(kOfferTextLeft, offer->getContentSize().height / 2);
  widgets::fitText(caption, text, windowTextRoom(WindowText::OfferCaption), widgets::Wrap::OneLine);
}
