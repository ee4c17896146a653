// The failure window: the reason, the characters' sorrow, and the offer to continue for coins.
#include "engine/Actions.h"
#include "engine/Labels.h"
#include "level/LevelEditor.h"
#include "level/LevelWindowTags.h"
#include "level/TextFormat.h"
#include "shell/Localization.h"
#include "widgets/LabelTTF.h"
#include "widgets/TouchableSprite.h"

namespace {
constexpr float kWindowDelay = 0.5f;
// The offer's text starts here and ends before the price and its coin.
constexpr float kOfferTextLeft = 40;
constexpr float kOfferTextRoom = 260;
}  // namespace

void LevelEditor::failLevel() {
  auto* title = static_cast<eng::BitmapLabel*>(windowChild(level::kTitleLabelTag));
  title->setString(Localization::getString(overflowed ? "REACH_BLOCKS" : "NO_MOVES"));
  title->setVisible(true);
  mournLoss();

  const eng::Size size = levelWindow->getContentSize();
  goalLabel->setPosition(size.width / 2, size.height / 2 + 59);
  goalLabel->setVisible(true);
  windowChild(level::kMenuButtonTag)->setPosition(266, 44);
  windowChild(level::kReplayButtonTag)->setPosition(373, 44);
  setWindowChildrenVisible({level::kMenuButtonTag, level::kReplayButtonTag, level::kOfferButtonTag}, true);
  for (int i = 0; i < 3; ++i)
    setWindowChildrenVisible({level::kStarOnTag + i, level::kStarOffTag + i, level::kStarSplashTag + i},
                             false);

  eng::Node* offer = windowChild(level::kOfferButtonTag);
  auto* offerLabel = static_cast<eng::BitmapLabel*>(offer->getChildByTag(level::kOfferLabelTag));
  offerLabel->setString(Localization::getString(overflowed ? "ADD_LINES" : "ADD_MOVES"));
  // A long translation shrinks to stay clear of the price, centred on the button's height.
  const eng::Size text = offerLabel->getContentSize();
  const float scale = text.width > kOfferTextRoom ? kOfferTextRoom / text.width : 1.0f;
  offerLabel->setScale(scale);
  offerLabel->setPosition(kOfferTextLeft, (offer->getContentSize().height - text.height * scale) / 2);
  static_cast<eng::BitmapLabel*>(offer->getChildByTag(level::kOfferPriceTag))
      ->setString(level::textf("%d", level::kContinuePrice));

  setWindowChildrenVisible({level::kCloseButtonTag, level::kPlayButtonTag, level::kNextButtonTag,
                            level::kWindowScoreTag, level::kSeparatorTag, level::kRewardLabelTag,
                            level::kRewardCoinTag, level::kMusicCaptionTag, level::kSoundCaptionTag},
                           false);
  musicButton->setVisible(false);
  soundButton->setVisible(false);

  backgroundCarrier()->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kWindowDelay), eng::CallFunc::create([this] { openLevelWindow(); })}));
  fadeDim(kWindowDelay, level::kDimOpacity);
  // The balance stands beside the price.
  fadeCoins(255);
}
