// The failure window: the reason, what the goals were, and the offer to continue for coins.
#include "engine/Labels.h"
#include "level/TextFormat.h"
#include "level/window/LevelWindow.h"
#include "level/window/LevelWindowTags.h"
#include "shell/Localization.h"
#include "widgets/TouchableSprite.h"

namespace {
// In seconds. openAfter gives this same delay to the window and to the dim, so the two come in
// together while the lost board stays in view until then.
constexpr float kWindowDelay = 0.5f;
}  // namespace

void LevelWindow::showFailure() {
  const bool overflowed = stage_.overflowed();
  showTitle(Localization::getString(overflowed ? "REACH_BLOCKS" : "NO_MOVES"));

  // Next is hidden here, so the two remaining buttons stand halfway between the three-button
  // places 213, 320 and 426. showPause moves them back, so a state that shows this row must set
  // its positions itself.
  child(level::kMenuButtonTag)->setPosition(266, 44);
  child(level::kReplayButtonTag)->setPosition(373, 44);
  setChildrenVisible({level::kMenuButtonTag, level::kReplayButtonTag, level::kOfferButtonTag}, true);
  hideStars();

  showGoalText(Text::FailureGoal);
  eng::Node* offer = child(level::kOfferButtonTag);
  showOfferCaption(Localization::getString(overflowed ? "ADD_LINES" : "ADD_MOVES"));
  static_cast<eng::BitmapLabel*>(offer->getChildByTag(level::kOfferPriceTag))
      ->setString(level::textf("%d", level::kContinuePrice));

  setChildrenVisible(
      {level::kCloseButtonTag, level::kPlayButtonTag, level::kNextButtonTag, level::kWindowScoreTag,
       level::kSeparatorTag, level::kRewardLabelTag, level::kRewardCoinTag, level::kMusicCaptionTag,
       level::kSoundCaptionTag, level::kHintsCaptionTag, level::kHintsBoxTag, level::kHintsTickTag},
      false);
  musicButton_->setVisible(false);
  soundButton_->setVisible(false);
  // Comes last so that texts and buttons are settled before the flight. Until open runs, the
  // buttons stay dead because ready is false.
  openAfter(kWindowDelay);
}
