// The win: the row bonus, stars, saved progress, the moves bonus counted into the score.
#include <algorithm>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Labels.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "friends/FacebookController.h"
#include "level/LevelEditor.h"
#include "level/LevelWindowTags.h"
#include "level/TextFormat.h"
#include "level/board_view/BoardNodeActions.h"
#include "map/Map.h"
#include "map/RollMenu.h"
#include "shell/GameData.h"
#include "shell/General.h"
#include "shell/LevelProgress.h"
#include "shell/Localization.h"

namespace {

// Pays out a won level. runWinSequence settles the stars and the row bonus, has saveWin store the
// final total at once, and then only schedules delayed actions: a stripe per empty row,
// completeLevel after the last stripe, and a plus per move left. The score on screen catches up
// with the saved one as those actions fire refreshScore and minusMoves. During the stripes
// shownScore trails score, which already holds the whole row bonus; afterwards minusMoves raises
// score itself.
constexpr int kRowBonus = 20;
constexpr int kMoveBonus = 20;
constexpr float kStripeStep = 0.35f;
constexpr float kStripeStart = 0.4f;
constexpr float kStripeFade = 0.35f;
constexpr float kWindowToMovesBonus = 1.0f + 1.8f;
constexpr float kSparkSpeed = 1500;

}  // namespace

// With maxStep at 0 the win earns three stars whatever movesLeft holds. Otherwise the moves left
// decide: 0 to 3 give one star, 4 to 6 two, 7 or more three, and a negative count none.
int LevelEditor::starsForWin() const {
  if (maxStep == 0) return 3;
  if (movesLeft < 0) return 0;
  if (movesLeft <= 3) return 1;
  if (movesLeft <= 6) return 2;
  return 3;
}

void LevelEditor::runWinSequence() {
  board_.platformGlow()->stopAllActions();
  board_.platformGlow()->runAction(eng::FadeTo::create(0.5f, 0));

  starsEarned = starsForWin();
  // With a capacity of 14 and a tallest column of 9, five rows are empty and pay 100 points. A
  // column above the capacity would make the difference negative, so it is held at 0.
  const int emptyRows = std::max(0, static_cast<int>(board_.columnCapacity()) - tallestColumnHeight());
  // Taken before the row bonus is added: refreshScore adds the same bonus again in steps of 20,
  // one per stripe, and so ends at the new score.
  shownScore = score;
  score += kRowBonus * emptyRows;
  // Saved before anything is shown: a player who quits during the bonus keeps the win.
  saveWin(score + kMoveBonus * std::max(0, movesLeft));

  backgroundSprite->setOpacity(0);
  backgroundSprite->runAction(eng::EaseSineOut(eng::FadeTo::create(1.25f, 255)));
  characters_.celebrateWin();
  playEffectAfterDelay(nullptr);

  const float cx = General::centerPoint.x;
  for (int i = 0; i < emptyRows; ++i) {
    const float delay = kStripeStep * static_cast<float>(i) + kStripeStart;
    // The first stripe lies 650 below the board's top, on the lowest of 14 rows, and each next one
    // a row of 50 higher: the fifth (i = 4) lies 450 below the top.
    const eng::Vec2 at(cx, board_.boardTopY() - (650 - 50 * static_cast<float>(i)));
    eng::Sprite* stripe = eng::Sprite::createWithSpriteFrameName("level_stripe.png");
    stripe->setPosition(at);
    stripe->setOpacity(0);
    board_.overlayNode()->addChild(stripe);
    stripe->runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(kStripeFade, 255)}));

    eng::Sprite* plus = eng::Sprite::createWithSpriteFrameName("plus_20.png");
    plus->setPosition(at);
    plus->setOpacity(0);
    board_.overlayNode()->addChild(plus, 10);
    // This sequence and the next run side by side on the same sprite. The fades here end 1.1 s
    // after the delay, and the other sequence removes the sprite at 1.3 s, so it is already
    // invisible by then.
    plus->runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(0.1f, 255),
                               delayedEffect("star.mp3"), eng::CallFunc::create([this] { refreshScore(); }),
                               eng::DelayTime::create(0.3f), eng::FadeTo::create(0.7f, 0)}));
    plus->runAction(eng::Sequence::create({eng::DelayTime::create(delay),
                                           eng::EaseSineOut(eng::ScaleTo::create(1.1f, 1.3f)),
                                           eng::DelayTime::create(0.2f), board::removeSelf()}));
  }

  // The moment the last stripe has faded in: three rows give 2 * 0.35 + 0.4 + 0.35 = 1.45 s.
  // Without empty rows there is nothing to wait for.
  const float untilWindow =
      emptyRows >= 1 ? static_cast<float>(emptyRows - 1) * kStripeStep + kStripeStart + kStripeFade : 0;
  board_.overlayNode()->runAction(eng::Sequence::create(
      {eng::DelayTime::create(untilWindow), eng::CallFunc::create([this] { completeLevel(); })}));

  float spacing = 0;
  // The gaps add up and shrink, so the count speeds up: 0.35 s, 0.325 s, 0.3 s and so on, down to
  // 0.1 s from the eleventh move on. The loop only schedules, so movesLeft keeps its value until
  // the first minusMoves runs.
  for (int i = 0; i < movesLeft; ++i) {
    spacing += std::max(0.1f, 0.35f - 0.025f * static_cast<float>(i));
    const float delay = untilWindow + kWindowToMovesBonus + spacing;
    eng::Sprite* plus = eng::Sprite::createWithSpriteFrameName("plus_20.png");
    plus->setPosition(hud_.movesLabel()->getPosition());
    plus->setOpacity(0);
    addChild(plus, 5, board::kEffectTag);
    plus->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(0.1f, 255),
                                           eng::CallFunc::create([this] { minusMoves(); }),
                                           eng::DelayTime::create(0.3f), eng::FadeTo::create(0.3f, 0)}));
    plus->runAction(eng::Sequence::create({eng::DelayTime::create(delay),
                                           eng::EaseSineOut(eng::MoveBy::create(0.7f, {0, -100})),
                                           eng::DelayTime::create(0.2f), board::removeSelf()}));
  }
}

// Reads starsEarned, which must be set before the call.
void LevelEditor::saveWin(int finalScore) {
  // One transaction: stars, best score, the unlock and the coins the stars earned are saved whole or not at
  // all. A level opened straight away has no map, so it unlocks nothing and has no roll to refresh.
  const bool onMap = Map::sharedInstance() != nullptr;
  const shell::SavedWin saved =
      shell::saveWonLevel(levelIndex, starsEarned, finalScore, shell::coinsForStars(starsEarned), onMap);
  GameData::coinsCount = saved.coins;
  if (onMap) RollMenu::sharedInstance()->refreshStarsPos(levelIndex);
  // The total is raised before the unlocked count is handed on, so no stale total goes out with it.
  Map::setTotalScore(std::max(0, Map::getTotalScore() + saved.scoreGain));
  // Level numbers start at 0, so with 8 levels unlocked the newest one, now current, is number 7.
  if (saved.unlockedNext) {
    Map::setCurrentLevelNumber(saved.levelsCount - 1);
    Map::setUnlockedLevelsCount(saved.levelsCount);
  }
  if (FacebookController* friends = FacebookController::sharedInstance()) {
    friends->setMyScoreAndLevel(Map::getTotalScore(), Map::getUnlockedLevelsCount(), false, 0);
    friends->sortFBUsers();
  }
  eng::logLine("Level %d won: %d stars, score %d saved", levelIndex + 1, starsEarned, finalScore);
}

void LevelEditor::refreshScore() {
  shownScore += kRowBonus;
  hud_.showScore(shownScore);
}

void LevelEditor::minusMoves() {
  // The calls were scheduled seconds earlier; one that fires when the level no longer counts as
  // finished must not take a move or add points.
  if (!levelFinished) return;
  --movesLeft;
  hud_.showMoves();
  if (movesLeft == 0) characters_.stopGoodPersAnimation();
  score += kMoveBonus;
  auto* windowScore = dynamic_cast<eng::BitmapLabel*>(windowChild(level::kWindowScoreTag));
  // The translation is an argument and not the format, so a '%' in it prints as written.
  showWindowScore(level::textf("%s %d", Localization::getString("SCORE"), score));
  hud_.showScore();
  // The move and its points are counted by now; the label is needed only as the target of the
  // sparks.
  if (!windowScore) return;

  eng::ParticleSystemQuad* sparks = eng::ParticleSystemQuad::create("blue_block.plist");
  sparks->setPositionType(eng::ParticlePositionType::Free);
  sparks->setBlendFunc({eng::BF_DST_COLOR, eng::BF_ONE_MINUS_SRC_ALPHA});
  sparks->setAutoRemoveOnFinish(true);
  eng::EmitterConfig& config = sparks->config();
  config.startSpin = config.endSpin = -720;
  config.startSpinVar = config.endSpinVar = 1440;
  config.life = 1;
  config.startColor = {1, 0, 0, 0.5f};
  config.endColor = {0, 1, 0, 0.5f};
  config.startColorVar = config.endColorVar = {0, 0, 0, 0};
  const eng::Vec2 p0 = hud_.movesLabel()->getPosition();
  const eng::Size scoreSize = windowScore->getContentSize();
  const eng::Vec2 p3 = windowScore->getParent()->convertToWorldSpace(windowScore->getPosition() +
                                                                     eng::Vec2(scoreSize.width / 2 + 20, 0));
  // The first control point equals the start, so its leg has length 0. The time comes from the
  // legs between the points, which are never shorter than the curve: 900 units at 1500 a second
  // take 0.6 s.
  const eng::Vec2 p1 = p0, p2(p0.x + 100, p3.y + 30);
  const float duration = (p0.distance(p1) + p1.distance(p2) + p2.distance(p3)) / kSparkSpeed;
  // The emitter runs exactly as long as the flight, so no new sparks appear once it has arrived;
  // it removes itself when the last ones are gone.
  config.duration = duration;
  sparks->setPosition(p0);
  addChild(sparks, 7, board::kParticleTag);
  sparks->runAction(eng::BezierTo::create(duration, {p1, p2, p3}));
  eng::Audio::instance().playEffect("blue_sparks.mp3");
}

void LevelEditor::stopIfNoMoves() {
  if (movesLeft != 0 || maxStep != 0) return;
  if (isBossLevel) {
    characters_.stopBossAnimation();
  } else {
    characters_.stopGoodPersAnimation();
  }
}
