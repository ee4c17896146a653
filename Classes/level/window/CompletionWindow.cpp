// The completion window: the title and score, the stars popping in one by one, and the coins they pay.
#include <array>
#include <vector>

#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "level/TextFormat.h"
#include "level/window/LevelWindow.h"
#include "level/window/LevelWindowTags.h"
#include "shell/LevelProgress.h"
#include "shell/Localization.h"
#include "widgets/LabelTTF.h"
#include "widgets/TouchableSprite.h"

namespace {

// Star i starts at kFirstStar + i * kStarStep: 1.0, 1.6 and 2.2 seconds.
constexpr float kStarStep = 0.6f;
constexpr float kFirstStar = 1.0f;
// Length of one coin step per earned star. The coin's spin must fit in it, since the rest of the
// step is waited out as kCoinStep - spin.
constexpr float kCoinStep = 0.7f;
// Keeps the remaining two buttons centred when "next" is hidden: 213 and 320 become 266 and 373,
// whose midpoint, 319.5, is also that of 213 and 426.
constexpr float kNoNextShift = 53;

}  // namespace

// Sets up the window, then queues the animations together and returns without waiting for them.
// The result is the number of seconds until the third star settles: 2.2 + 0.2 + 0.5 = 2.9 when it
// is earned, 2.2 + 0.15 + 0.25 = 2.6 when it is not. The coin's steps are not counted: with three
// stars they last 0.9 + 3 * 0.7 = 3.0 seconds.
float LevelWindow::showCompletion() {
  const int levelIndex = stage_.levelIndex();
  const bool nextPossible = levelIndex < level::kLastLevelIndex;
  const float d = nextPossible ? 0 : kNoNextShift;
  child(level::kMenuButtonTag)->setPosition(213 + d, 44);
  child(level::kReplayButtonTag)->setPosition(320 + d, 44);
  child(level::kNextButtonTag)->setPosition(426, 44);
  setChildrenVisible({level::kMenuButtonTag, level::kReplayButtonTag}, true);
  setChildrenVisible({level::kNextButtonTag}, nextPossible);

  showTitle(level::textf("%s %d %s", Localization::getString("LEVEL"), levelIndex + 1,
                         Localization::getString("COMPLETED")));
  showScore(level::textf("%s %d", Localization::getString("SCORE"), stage_.score()));
  child(level::kWindowScoreTag)->setVisible(true);

  goalLabel_->setVisible(false);
  setChildrenVisible({level::kOfferButtonTag, level::kCloseButtonTag, level::kPlayButtonTag,
                      level::kSeparatorTag, level::kMusicCaptionTag, level::kSoundCaptionTag,
                      level::kHintsCaptionTag, level::kHintsBoxTag, level::kHintsTickTag},
                     false);
  musicButton_->setVisible(false);
  soundButton_->setVisible(false);
  open();

  auto* rewardLabel = static_cast<eng::BitmapLabel*>(child(level::kRewardLabelTag));
  eng::Node* rewardCoin = child(level::kRewardCoinTag);
  rewardLabel->setString("");
  rewardLabel->setVisible(false);
  rewardCoin->setVisible(false);
  // The zero-length actions set the coin transparent and three times its size before Show, so it
  // appears by shrinking into place.
  std::vector<eng::FiniteTimeAction*> coinList = {
      eng::DelayTime::create(0.5f),
      eng::FadeTo::create(0, 0),
      eng::ScaleTo::create(0, 3),
      eng::Show::create(),
      eng::Spawn::create({eng::ScaleTo::create(0.3f, 0.9f), eng::FadeTo::create(0.3f, 255)}),
      eng::ScaleTo::create(0.1f, 1)};
  // Runs beside coinList and must take as long: both openings last 0.5 + 0.3 + 0.1 = 0.9 seconds,
  // so each new total appears just as the coin's spin ends.
  std::vector<eng::FiniteTimeAction*> labelList = {eng::DelayTime::create(0.5f), eng::FadeTo::create(0, 0),
                                                   eng::Show::create(), eng::FadeTo::create(0.3f, 255),
                                                   eng::DelayTime::create(0.1f)};
  stage_.restartEffectPitch();

  eng::Animation* coinSpin = stage_.coinSpin();
  // Without a spin animation the coin simply rests for the whole step, and the totals still change
  // every 0.7 seconds.
  const float spin = coinSpin ? coinSpin->getDuration() : 0;
  const int starsEarned = stage_.starsEarned();
  int coins = 0;
  float end = 0;
  for (int i = 0; i < 3; ++i) {
    const float delay = kStarStep * static_cast<float>(i) + kFirstStar;
    eng::Node* starOn = child(level::kStarOnTag + i);
    eng::Node* splash = child(level::kStarSplashTag + i);
    eng::Node* starOff = child(level::kStarOffTag + i);
    // Clears what an earlier showing may have left; the fades below need to start from opacity 0.
    for (eng::Node* star : {starOn, splash}) {
      star->stopAllActions();
      star->setVisible(false);
      star->setOpacity(0);
    }
    starOff->setVisible(true);
    starOff->setScale(1);

    if (i < starsEarned) {
      coins += shell::kCoinsPerStar[static_cast<size_t>(i)];
      splash->setScale(1);
      splash->runAction(eng::Sequence::create(
          {eng::DelayTime::create(delay), eng::Show::create(), stage_.delayedEffect("big_star2.mp3"),
           eng::Spawn::create({eng::FadeTo::create(0.05f, 255), eng::ScaleTo::create(0.05f, 1.4f)}),
           eng::DelayTime::create(0.15f),
           eng::Spawn::create({eng::FadeTo::create(0.5f, 0), eng::ScaleTo::create(0.5f, 1)})}));
      starOn->setScale(1);
      // The star grows while still transparent, behind the splash's flash, and fades in as the
      // splash fades out.
      starOn->runAction(eng::Sequence::create(
          {eng::DelayTime::create(delay), eng::Show::create(), eng::ScaleTo::create(0.05f, 1.4f),
           eng::DelayTime::create(0.15f),
           eng::Spawn::create({eng::FadeTo::create(0.5f, 255), eng::ScaleTo::create(0.5f, 1)})}));
      if (coinSpin) coinList.push_back(eng::Animate::create(coinSpin));
      coinList.push_back(eng::DelayTime::create(kCoinStep - spin));
      // Captured by value, because the callback runs after this method has returned and coins has
      // moved on.
      const std::string soFar = std::to_string(coins);
      labelList.push_back(eng::DelayTime::create(spin));
      labelList.push_back(eng::CallFunc::create([rewardLabel, soFar] { rewardLabel->setString(soFar); }));
      labelList.push_back(eng::DelayTime::create(kCoinStep - spin));
      if (i == 2) end = delay + 0.2f + 0.5f;
    } else {
      // A missed star keeps its empty picture, which shrinks to half and springs back.
      starOff->runAction(
          eng::Sequence::create({eng::DelayTime::create(delay), stage_.delayedEffect("ball_pop1.mp3"),
                                 eng::ScaleTo::create(0.15f, 0.5f), eng::ScaleTo::create(0.25f, 1)}));
      if (i == 2) end = delay + 0.15f + 0.25f;
    }
  }
  rewardCoin->runAction(eng::Sequence::create(coinList));
  rewardLabel->runAction(eng::Sequence::create(labelList));
  return end;
}
