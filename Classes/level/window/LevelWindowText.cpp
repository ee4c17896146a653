// Where each text of the level window may stand in each state, and its fitting there: the title in its
// band under the top rim, the goal text between the pictures above and the buttons below it, the score
// of the completion, and the offer's caption on its button.
#include <algorithm>

#include "engine/Labels.h"
#include "engine/Node.h"
#include "level/window/LevelWindow.h"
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

eng::Rect LevelWindow::textRoom(Text text) const {
  const eng::Size size = frame_->getContentSize();
  const float left = kRim, width = size.width - 2 * kRim;
  const eng::Node* title = child(level::kTitleLabelTag);
  const eng::Node* star = child(level::kStarOffTag);
  const eng::Node* rowButton = child(level::kMenuButtonTag);
  auto between = [&](float low, float high) {
    return eng::Rect{left, low + kGap, width, high - low - 2 * kGap};
  };
  switch (text) {
    case Text::Title: {
      const float y = title->getPosition().y;
      const float half = std::min(kTitleHalfHeight, size.height - kRim - y);
      return {left, y - half, width, 2 * half};
    }
    case Text::StartGoal:
      return between(top(child(level::kPlayButtonTag)), bottom(star));
    case Text::PauseGoal:
      return between(top(rowButton), bottom(child(level::kSeparatorTag)));
    case Text::FailureGoal:
      return between(top(child(level::kOfferButtonTag)),
                     title->getPosition().y - kTitleHalfHeight - kTextGap + kGap);
    case Text::CompletionScore:
      return between(top(rowButton), bottom(star));
    case Text::OfferCaption: {
      const float height = child(level::kOfferButtonTag)->getContentSize().height;
      return {kOfferTextLeft, kOfferTextInset, kOfferTextRoom, height - 2 * kOfferTextInset};
    }
  }
  return {};
}

void LevelWindow::showTitle(const std::string& text) {
  auto* title = static_cast<eng::BitmapLabel*>(child(level::kTitleLabelTag));
  widgets::fitText(title, text, textRoom(Text::Title));
  title->setVisible(true);
}

void LevelWindow::showGoalText(Text room) {
  const eng::Rect into = textRoom(room);
  // The label centres its block on its origin.
  goalLabel_->setPosition(into.midX(), into.midY());
  widgets::fitText(goalLabel_, stage_.goalText(), into);
  goalLabel_->setVisible(true);
}

void LevelWindow::showScore(const std::string& text) {
  auto* windowScore = dynamic_cast<eng::BitmapLabel*>(child(level::kWindowScoreTag));
  if (!windowScore) return;
  widgets::fitText(windowScore, text, textRoom(Text::CompletionScore));
}

void LevelWindow::showSwitchCaption(eng::BitmapLabel* caption, const std::string& text) {
  // From its place to the panel's right edge, on its own row.
  const float right = frame_->getContentSize().width - kRim;
  const eng::Vec2 at = caption->getPosition();
  widgets::fitText(caption, text, {at.x, at.y - kSwitchRowHalf, right - at.x, 2 * kSwitchRowHalf},
                   widgets::Wrap::OneLine);
}

void LevelWindow::showOfferCaption(const std::string& text) {
  eng::Node* offer = child(level::kOfferButtonTag);
  auto* caption = static_cast<eng::BitmapLabel*>(offer->getChildByTag(level::kOfferLabelTag));
  caption->setAnchorPoint({0, 0.5f});
  caption->setPosition(kOfferTextLeft, offer->getContentSize().height / 2);
  widgets::fitText(caption, text, textRoom(Text::OfferCaption), widgets::Wrap::OneLine);
}
