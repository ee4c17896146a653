// The characters' making: their animations from the atlases, the black hole with the boss and the hero
// in front of it, their places for a level, and the boss's ice throw.
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "level/FrameAnimation.h"
#include "level/characters/CharacterMotion.h"
#include "level/characters/LevelCharacters.h"
#include "widgets/TouchableSprite.h"

namespace {

using Move = LevelCharacters::Move;

constexpr float kFrameDelay = 0.05f;
constexpr const char* kHeroStart = "good_pers_start0000.png";
constexpr const char* kBossStart = "bad_pers_start0000.png";

// Animations of the usual shape: the start frame, the numbered frames 1..last, maybe the start.
struct Series {
  Move move;
  const char* start;
  const char* format;
  int last;
  // False leaves the last numbered frame as the end of the list, so HeroSad closes on its sad face
  // instead of the start frame.
  bool closeWithStart;
};

// One row for each move of the usual shape; BossShake, BossDeath and BossDead are put together in
// animationRecipes.
const Series kSeries[] = {
    {Move::HeroBlink, kHeroStart, "good_pers_blinks%04d.png", 5, true},
    {Move::HeroEars, kHeroStart, "good_pers_ears%04d.png", 7, true},
    {Move::HeroJump, kHeroStart, "good_pers_jump%04d.png", 12, true},
    {Move::HeroWaves, kHeroStart, "good_pers_waves%04d.png", 20, true},
    {Move::HeroSad, kHeroStart, "good_pers_sad%04d.png", 4, false},
    {Move::BossBlink, kBossStart, "bad_pers_blinks%04d.png", 3, true},
    {Move::BossDropLeft, kBossStart, "bad_pers_drop_left%04d.png", 9, true},
    {Move::BossDropRight, kBossStart, "bad_pers_drop_right%04d.png", 9, true},
    {Move::BossKick, kBossStart, "bad_pers_kick%04d.png", 6, true},
};

// The boss stands this far below the hero, in front of the black hole.
const eng::Vec2 kBossOffset(0, -5);
}  // namespace

LevelCharacters::LevelCharacters(CharacterStage& stage) : stage_(stage) {}

// Gives one recipe for each Move, 9 from the table and 3 built by hand. Their order is free, since
// build files each animation under its move. HeroBlink, for one, becomes start, 1..5, start: 7
// frames, or 0.35 s.
std::vector<LevelCharacters::AnimationRecipe> LevelCharacters::animationRecipes() {
  std::vector<AnimationRecipe> recipes;
  for (const Series& series : kSeries) {
    std::vector<std::string> names{series.start};
    level::appendFrames(names, series.format, 1, series.last);
    if (series.closeWithStart) names.emplace_back(series.start);
    recipes.push_back({series.move, names, kFrameDelay});
  }

  // The start frame, then twice the frames 1..15 and the start again: 33 frames, or 1.65 s.
  std::vector<std::string> shake{kBossStart};
  for (int pass = 0; pass < 2; ++pass) {
    level::appendFrames(shake, "bad_pers_shake%04d.png", 1, 15);
    shake.emplace_back(kBossStart);
  }
  recipes.push_back({Move::BossShake, shake, kFrameDelay});

  // After the start frame, frames 1 and 2 alternate, ending on 1, before 3 and 4 close the fall:
  // 14 names in all. celebrateWin times the boss's hop and sound by this length, so adding or
  // removing frames moves them too.
  std::vector<std::string> death{kBossStart, "bad_pers_death0001.png"};
  for (int i = 0; i < 10; ++i)
    death.emplace_back(i % 2 == 0 ? "bad_pers_death0002.png" : "bad_pers_death0001.png");
  death.emplace_back("bad_pers_death0003.png");
  death.emplace_back("bad_pers_death0004.png");
  recipes.push_back({Move::BossDeath, death, kFrameDelay});

  // Goes on where the death left off, with frames 5..12. It has no start frame, because rollOut
  // repeats it for ever and the living pose would flash up in each round.
  std::vector<std::string> dead;
  level::appendFrames(dead, "bad_pers_death%04d.png", 5, 12);
  recipes.push_back({Move::BossDead, dead, kFrameDelay});
  return recipes;
}

// Has to run before the other methods that use the sprites or animations, as the pointers are null
// until then.
void LevelCharacters::build(eng::Node* parent, eng::Size window) {
  for (const AnimationRecipe& recipe : animationRecipes())
    animations_[static_cast<size_t>(recipe.move)] = level::makeAnimation(recipe.frameNames, recipe.delay);

  parent_ = parent;
  blackHole_ = eng::Sprite::createWithSpriteFrameName("black_hole.png");
  blackHole_->setColor({0, 0, 0});
  // Leaves 20 units between the hole and the window's top: with a window 1000 high and a hole 200
  // high the centre lies at 880.
  blackHole_->setPosition(window.width / 2, window.height - blackHole_->getContentSize().height / 2 - 20);
  // The z orders stack the hole at -2, the boss at -1 and the hero at 1, so whatever the parent
  // holds at 0 covers the boss but not the hero.
  parent->addChild(blackHole_, -2);

  boss_ = TouchableSprite::createWithFrame(kBossStart, 0, 0, 0, true, false, 0, true);
  boss_->setPosition(blackHole_->getPosition() + kBossOffset);
  parent->addChild(boss_, -1);
  hero_ = TouchableSprite::createWithFrame(kHeroStart, 0, 0, 0, true, false, 0, true);
  hero_->setPosition(blackHole_->getPosition());
  parent->addChild(hero_, 1);
  // Both sprites share one handler, which tells them apart by the sender given here.
  boss_->setEndedAction(this, &LevelCharacters::touchHero, boss_);
  hero_->setEndedAction(this, &LevelCharacters::touchHero, hero_);
}

// Undoes what a won boss level leaves behind: the boss fallen to y -150, raised to the front and
// perhaps hidden by its burst. Needs stage_.bossLevel() to answer for the new level already.
void LevelCharacters::showForLevel() {
  boss_->setPosition(blackHole_->getPosition() + kBossOffset);
  parent_->reorderChild(boss_, -1);
  boss_->setVisible(stage_.bossLevel());
  hero_->setVisible(!stage_.bossLevel());
}

eng::Node* LevelCharacters::shownCharacter() const {
  return stage_.bossLevel() ? static_cast<eng::Node*>(boss_) : static_cast<eng::Node*>(hero_);
}

eng::Vec2 LevelCharacters::bossPosition() const {
  return boss_->getPosition();
}

// The array keeps the reference; callers get a plain pointer that they do not own.
eng::Animation* LevelCharacters::animation(Move move) const {
  return animations_[static_cast<size_t>(move)].get();
}

// Stopping all actions drops the waiting idle step, so the sequence calls runBossAnimation itself
// after the throw, and breathing is started again. A side of exactly 0 counts as a throw to the
// right.
void LevelCharacters::throwIce(float side) {
  boss_->stopAllActions();
  eng::Animation* throwing = animation(side > 0 ? Move::BossDropLeft : Move::BossDropRight);
  boss_->runAction(
      eng::Sequence::create({eng::Animate::create(throwing), eng::DelayTime::create(character::randomPause()),
                             eng::CallFunc::create([this] { runBossAnimation(); })}));
  boss_->runAction(character::breathing());
}
