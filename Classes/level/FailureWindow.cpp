// The failure window: the reason, the characters' sorrow, and the offer to continue for coins.
#include "engine/Actions.h"
#include "engine/Labels.h"
#include "level/LevelEditor.h"
#include "level/LevelWindowTags.h"
#include "level/TextFormat.h"
#include "shell/Localization.h"
#include "widgets/TouchableSprite.h"

namespace {
constexpr float kWindowDelay = 0.5f;
}  // namespace

// Sets up the level window for a loss at once and opens it later. Its children serve other windows
// as well, so those not wanted here are hidden explicitly. overflowed() picks both title and
// offer: bricks at the line sell cleared rows, spent moves sell more moves.
void LevelEditor::failLevel() {
  showWindowTitle(Localization::getString(flow_.overflowed() ? "REACH_BLOCKS" : "NO_MOVES"));
  characters_.mournLoss();

  windowChild(level::kMenuButtonTag)->setPosition(266, 44);
  windowChild(level::kReplayButtonTag)->setPosition(373, 44);
  setWindowChildrenVisible({level::kMenuButtonTag, level::kReplayButtonTag, level::kOfferButtonTag}, true);
  // The tags of the three stars follow one another, so star i is the base tag plus i.
  for (int i = 0; i < 3; ++i)
    setWindowChildrenVisible({level::kStarOnTag + i, level::kStarOffTag + i, level::kStarSplashTag + i},
                             false);

  showGoalText(WindowText::FailureGoal);
  eng::Node* offer = windowChild(level::kOfferButtonTag);
  showOfferCaption(Localization::getString(flow_.overflowed() ? "ADD_LINES" : "ADD_MOVES"));
  // addMovesPressed takes this same constant from the balance, so the price shown is the price
  // charged.
  static_cast<eng::BitmapLabel*>(offer->getChildByTag(level::kOfferPriceTag))
      ->setString(level::textf("%d", level::kContinuePrice));

  setWindowChildrenVisible(
      {level::kCloseButtonTag, level::kPlayButtonTag, level::kNextButtonTag, level::kWindowScoreTag,
       level::kSeparatorTag, level::kRewardLabelTag, level::kRewardCoinTag, level::kMusicCaptionTag,
       level::kSoundCaptionTag, level::kHintsCaptionTag, level::kHintsBoxTag, level::kHintsTickTag},
      false);
  musicButton->setVisible(false);
  soundButton->setVisible(false);

  // Only the opening waits; the texts and buttons above are already in place when it runs.
  backgroundCarrier()->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kWindowDelay), eng::CallFunc::create([this] { openLevelWindow(); })}));
  fadeDim(kWindowDelay, level::kDimOpacity);
  // The balance stands beside the price.
  hud_.fadeCoins(255);
}
