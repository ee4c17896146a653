// Building the level layer once: atlases, batches, the top panel and characters, the HUD and layers.
#include <cstdio>

#include "engine/Labels.h"
#include "engine/Layer.h"
#include "engine/Notifications.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "level/LevelEditor.h"
#include "level/LevelResources.h"
#include "shell/GameData.h"
#include "shell/General.h"
#include "shell/Localization.h"
#include "widgets/TouchableSprite.h"

namespace {

constexpr int kBatchCapacity = 29;
constexpr int kTouchPriority = 5;
constexpr float kCharacterFrameDelay = 0.05f;
constexpr float kFastFrameDelay = 0.033f;

eng::Sprite* frameSprite(const char* name) {
  return eng::Sprite::createWithSpriteFrameName(name);
}

std::string numbered(const char* format, int number) {
  char name[64];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

// Frames `format` first..last, in order.
void appendFrames(std::vector<std::string>& names, const char* format, int first, int last) {
  for (int i = first; i <= last; ++i) names.push_back(numbered(format, i));
}

eng::RefPtr<eng::Animation> makeAnimation(const std::vector<std::string>& names, float delay) {
  std::vector<eng::SpriteFrame*> frames;
  eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
  for (const std::string& name : names) {
    if (eng::SpriteFrame* frame = cache.spriteFrameByName(name)) frames.push_back(frame);
  }
  return eng::RefPtr<eng::Animation>(eng::Animation::create(frames, delay));
}

// start, format 1..last, start: the shape of most character animations.
std::vector<std::string> characterFrames(const char* start, const char* format, int last,
                                         bool closeWithStart) {
  std::vector<std::string> names{start};
  appendFrames(names, format, 1, last);
  if (closeWithStart) names.push_back(start);
  return names;
}

eng::BitmapLabel* hiddenLabel(const std::string& text, const char* font, eng::TextAlignment alignment) {
  eng::BitmapLabel* label = eng::BitmapLabel::create(text, font, -1, alignment);
  label->setVisible(false);
  return label;
}

constexpr const char* kHeroStart = "good_pers_start0000.png";
constexpr const char* kBossStart = "bad_pers_start0000.png";

// Character animations of the usual shape: the start frame, the numbered frames 1..last, maybe the start.
struct CharacterSeries {
  eng::RefPtr<eng::Animation> LevelEditor::*animation;
  const char* start;
  const char* format;
  int last;
  bool closeWithStart;
};

const CharacterSeries kCharacterSeries[] = {
    {&LevelEditor::heroBlinkAnimation, kHeroStart, "good_pers_blinks%04d.png", 5, true},
    {&LevelEditor::heroEarsAnimation, kHeroStart, "good_pers_ears%04d.png", 7, true},
    {&LevelEditor::heroJumpAnimation, kHeroStart, "good_pers_jump%04d.png", 12, true},
    {&LevelEditor::heroWavesAnimation, kHeroStart, "good_pers_waves%04d.png", 20, true},
    {&LevelEditor::heroSadAnimation, kHeroStart, "good_pers_sad%04d.png", 4, false},
    {&LevelEditor::bossBlinkAnimation, kBossStart, "bad_pers_blinks%04d.png", 3, true},
    {&LevelEditor::bossDropLeftAnimation, kBossStart, "bad_pers_drop_left%04d.png", 9, true},
    {&LevelEditor::bossDropRightAnimation, kBossStart, "bad_pers_drop_right%04d.png", 9, true},
    {&LevelEditor::bossKickAnimation, kBossStart, "bad_pers_kick%04d.png", 6, true},
};
}  // namespace

LevelEditor* LevelEditor::m_sharedInstance = nullptr;

eng::RefPtr<eng::Scene>& LevelEditor::sharedScene() {
  eng::NotificationCenter::instance();
  static eng::RefPtr<eng::Scene> holder;
  return holder;
}

LevelEditor::LevelEditor() {
  m_sharedInstance = this;
  build();
}

LevelEditor::~LevelEditor() {
  if (m_sharedInstance == this) m_sharedInstance = nullptr;
}

LevelEditor* LevelEditor::sharedInstance() {
  return m_sharedInstance;
}

eng::Scene* LevelEditor::getScene() {
  return sharedScene().get();
}

eng::Scene* LevelEditor::scene() {
  eng::RefPtr<eng::Scene>& holder = sharedScene();
  if (holder) return holder.get();
  holder = eng::Scene::create();
  auto* layer = new LevelEditor();
  holder->addChild(layer);
  layer->release();
  return holder.get();
}

void LevelEditor::releaseSharedScene() {
  eng::RefPtr<eng::Scene>& holder = sharedScene();
  if (!holder) return;
  holder->removeAllChildren(true);
  holder.reset();
}

void LevelEditor::build() {
  setTouchPriority(kTouchPriority);
  setSwallowsTouches(false);
  loadAtlases();
  createBatches();
  setBoardGeometry();
  buildAnimations();
  buildPanel();
  buildCharacters();
  buildBoardFrame();
  buildHud();
  buildLayers();
  buildCoins();
  buildHintMarks();
  pauseButton->setEndedAction(this, &LevelEditor::pausePressed, pauseButton);
  musicFadeNode = eng::Node::create();
  addChild(musicFadeNode);
  frameStepNode = eng::Node::create();
  addChild(frameStepNode);
}

void LevelEditor::loadAtlases() {
  for (const char* atlas : level::kAtlasFiles)
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(atlas);
}

void LevelEditor::createBatches() {
  partsBatch = eng::SpriteBatch::create("ingame_parts.png", kBatchCapacity);
  addChild(partsBatch, 3);
  particlesBatch = eng::SpriteBatch::create("particles.png", kBatchCapacity);
  addChild(particlesBatch, 0);
  boardNode = eng::SpriteBatch::create("bricks.png", kBatchCapacity);
  addChild(boardNode, 2);
  overlayNode = eng::Node::create();
  addChild(overlayNode, 2);
  tapNode = nullptr;
  lessonWindow = nullptr;
  lessonFinger = nullptr;
  lessonText = nullptr;
}

void LevelEditor::setBoardGeometry() {
  const eng::Size w = General::windowSize;
  boardTopY = w.height - 25 - 151 + 11;
  boardLeftX = (w.width - kBoardWidth) / 2;
  columnCapacity = 14;
  bottomRowY = boardTopY - 700 + 50;
}

std::vector<LevelEditor::AnimationRecipe> LevelEditor::animationRecipes() {
  std::vector<AnimationRecipe> recipes;
  std::vector<std::string> freeze;
  appendFrames(freeze, "brick_freeze_%03d.png", 0, 23);
  recipes.push_back({&LevelEditor::freezeAnimation, freeze, kCharacterFrameDelay});

  for (const CharacterSeries& series : kCharacterSeries)
    recipes.push_back({series.animation,
                       characterFrames(series.start, series.format, series.last, series.closeWithStart),
                       kCharacterFrameDelay});

  std::vector<std::string> coin;
  appendFrames(coin, "coin_%03d.png", 0, 13);
  coin.push_back("coin_000.png");
  recipes.push_back({&LevelEditor::coinSpinAnimation, coin, kFastFrameDelay});

  const char* boss = kBossStart;
  std::vector<std::string> shake{boss};
  for (int pass = 0; pass < 2; ++pass) {
    appendFrames(shake, "bad_pers_shake%04d.png", 1, 15);
    shake.push_back(boss);
  }
  recipes.push_back({&LevelEditor::bossShakeAnimation, shake, kCharacterFrameDelay});

  std::vector<std::string> death{boss, "bad_pers_death0001.png"};
  for (int i = 0; i < 10; ++i)
    death.emplace_back(i % 2 == 0 ? "bad_pers_death0002.png" : "bad_pers_death0001.png");
  death.push_back("bad_pers_death0003.png");
  death.push_back("bad_pers_death0004.png");
  recipes.push_back({&LevelEditor::bossDeathAnimation, death, kCharacterFrameDelay});

  std::vector<std::string> dead;
  appendFrames(dead, "bad_pers_death%04d.png", 5, 12);
  recipes.push_back({&LevelEditor::bossDeadAnimation, dead, kCharacterFrameDelay});

  std::vector<std::string> explosion;
  appendFrames(explosion, "expl1_%03d.png", 0, 7);
  recipes.push_back({&LevelEditor::explosionAnimation, explosion, kFastFrameDelay});
  return recipes;
}

void LevelEditor::buildAnimations() {
  for (const AnimationRecipe& recipe : animationRecipes())
    this->*recipe.animation = makeAnimation(recipe.frameNames, recipe.delay);
}

void LevelEditor::buildPanel() {
  const eng::Size w = General::windowSize;
  const float cx = w.width / 2;
  auto atTop = [&](eng::Sprite* sprite) {
    sprite->setPosition(cx, w.height - sprite->getContentSize().height / 2);
    return sprite;
  };
  eng::Sprite* panel =
      atTop(frameSprite(w.width <= kBoardWidth ? "iphone_field_up.png" : "ipad_field_up.png"));
  partsBatch->addChild(panel, 0);

  // The dial, its labels and the other counters take their places from layOutHud.
  bossHealthFrame = frameSprite("life_scale.png");
  bossHealthFrame->setOpacity(0);
  addChild(bossHealthFrame, 4);

  bossHealthBar = eng::ProgressTimer::create(frameSprite("life_scale_fill.png"));
  bossHealthBar->setType(eng::ProgressType::Radial);
  bossHealthBar->setReverseDirection(true);
  addChild(bossHealthBar, 3);

  partsBatch->addChild(atTop(frameSprite("mask_field_up.png")), 2);
  partsBatch->addChild(atTop(frameSprite("colba.png")), 3);
}

void LevelEditor::buildCharacters() {
  const eng::Size w = General::windowSize;
  blackHole = frameSprite("black_hole.png");
  blackHole->setColor({0, 0, 0});
  blackHole->setPosition(w.width / 2, w.height - blackHole->getContentSize().height / 2 - 20);
  partsBatch->addChild(blackHole, -2);

  boss = TouchableSprite::createWithFrame("bad_pers_start0000.png", 0, 0, 0, true, false, 0, true);
  boss->setPosition(blackHole->getPosition() + eng::Vec2(0, -5));
  partsBatch->addChild(boss, -1);
  hero = TouchableSprite::createWithFrame("good_pers_start0000.png", 0, 0, 0, true, false, 0, true);
  hero->setPosition(blackHole->getPosition());
  partsBatch->addChild(hero, 1);
  boss->setEndedAction(this, &LevelEditor::touchHero, boss);
  hero->setEndedAction(this, &LevelEditor::touchHero, hero);
}

void LevelEditor::buildBoardFrame() {
  const float cx = General::windowSize.width / 2;
  eng::Sprite* platform = frameSprite("platform.png");
  platform->setPosition(cx, bottomRowY - platform->getContentSize().height / 2 - 7);
  addChild(platform, 0);
  platformGlow = frameSprite("platform_glow.png");
  platformGlow->setPosition(platform->getPosition());
  platformGlow->setOpacity(0);
  addChild(platformGlow, 0);

  rowTimerBar = frameSprite("colba_fill.png");
  rowTimerBar->setColor({255, 0, 0});
  rowTimerBar->setAnchorPoint({0, 0.5f});
  rowTimerBar->setScaleX(0);
  rowTimerBar->setPosition(boardLeftX + 35, boardTopY + 48);
  partsBatch->addChild(rowTimerBar, 2);

  laser = frameSprite("laser.png");
  laser->setBlendFunc(eng::BlendFunc::additive());
  laser->ignoreAnchorPointForPosition(true);
  laser->setPosition(cx, bottomRowY - 50);
  laser->setOpacity(0);
  addChild(laser, 0);
}

void LevelEditor::buildHud() {
  const eng::Size w = General::windowSize;
  const float cx = w.width / 2;
  pauseButton = TouchableSprite::createWithFrame("pause_button_off.png", 0, 0, 0, true, true, 0, true);
  pauseButton->setLitTexture("pause_button_on.png");
  pauseButton->setIsButton(true);
  pauseButton->setPosition(w.width - 46, w.height - 36);
  addChild(pauseButton, 3);

  using eng::TextAlignment;
  scoreLabel = hiddenLabel("0/0", "font_36pt.fnt", TextAlignment::Left);
  addChild(scoreLabel, 4);
  scoreCaptionLabel =
      hiddenLabel(Localization::getString("SCORE2"), "font_24pt_green.fnt", TextAlignment::Center);
  addChild(scoreCaptionLabel, 4);

  bossHealthLabel = hiddenLabel("0", "font_28pt_blue.fnt", TextAlignment::Left);
  addChild(bossHealthLabel, 4);
  healthCaptionLabel =
      hiddenLabel(Localization::getString("HEALTH"), "font_28pt_blue.fnt", TextAlignment::Center);
  addChild(healthCaptionLabel, 4);

  movesLabel = hiddenLabel("20", "font_48pt_red.fnt", TextAlignment::Left);
  addChild(movesLabel, 4);
  movesCaptionLabel = hiddenLabel(Localization::getString("MOVES"), "font_24pt_red.fnt", TextAlignment::Left);
  addChild(movesCaptionLabel, 4);

  completeLabel = hiddenLabel("COMPLETE!", "font_30pt.fnt", TextAlignment::Left);
  completeLabel->setColor({120, 120, 120});
  completeLabel->setPosition(cx, w.height - 70);
  addChild(completeLabel, 5);
  layOutHud();
}

void LevelEditor::buildLayers() {
  const eng::Size w = General::windowSize;
  dimLayer = eng::LayerColor::create({0, 0, 0, 255}, w.width, w.height);
  dimLayer->setOpacity(0);
  addChild(dimLayer, 5);
  backLayer = eng::LayerColor::create({255, 255, 255, 255}, w.width, w.height);
  addChild(backLayer, -10);

  eng::LayerGradient* shade = eng::LayerGradient::create({0, 0, 0, 230}, {0, 0, 0, 0}, {0, bottomRowY / 2});
  shade->setBlendFunc({eng::BF_DST_COLOR, eng::BF_ONE_MINUS_SRC_ALPHA});
  shade->setContentSize({w.width, 300});
  addChild(shade, -9);

  flashLayer = eng::LayerColor::create({255, 255, 255, 255}, w.width, w.height);
  flashLayer->setOpacity(0);
  addChild(flashLayer, 20);
}

void LevelEditor::buildCoins() {
  coinButton = TouchableSprite::createWithFrame("coin.png", 0, -1, -1, true, true, 0, true);
  coinButton->setLitTexture("coin.png");
  coinButton->setIsButton(true);
  coinButton->setTouchAnchorPoint({15, 15});
  coinButton->setPosition(pauseButton->getPosition());
  coinButton->setOpacity(0);
  addChild(coinButton, 6);

  coinsLabel = eng::BitmapLabel::create("", "font_24pt_coins.fnt", -1, eng::TextAlignment::Center);
  coinsLabel->setBlendFunc({eng::BF_ONE, eng::BF_ONE_MINUS_SRC_ALPHA});
  coinsLabel->setPosition(coinButton->getPosition() + eng::Vec2(0, -30));
  coinsLabel->setOpacity(0);
  addChild(coinsLabel, 6);
  coinsLabel->setString(std::to_string(GameData::getCoins()));
}
