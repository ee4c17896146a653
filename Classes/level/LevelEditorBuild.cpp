// Building the level layer once: atlases, batches, the top panel and characters, the HUD and layers.
#include "engine/Labels.h"
#include "engine/Layer.h"
#include "engine/Notifications.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "level/FrameAnimation.h"
#include "level/LevelEditor.h"
#include "level/LevelResources.h"
#include "shell/GameData.h"
#include "shell/General.h"
#include "shell/Localization.h"
#include "widgets/TouchableSprite.h"

namespace {

constexpr int kBatchCapacity = 29;
constexpr int kTouchPriority = 5;
constexpr float kFrameDelay = 0.05f;
constexpr float kFastFrameDelay = 0.033f;

eng::Sprite* frameSprite(const char* name) {
  return eng::Sprite::createWithSpriteFrameName(name);
}

eng::BitmapLabel* hiddenLabel(const std::string& text, const char* font, eng::TextAlignment alignment) {
  eng::BitmapLabel* label = eng::BitmapLabel::create(text, font, -1, alignment);
  label->setVisible(false);
  return label;
}

}  // namespace

LevelEditor* LevelEditor::m_sharedInstance = nullptr;

eng::RefPtr<eng::Scene>& LevelEditor::sharedScene() {
  eng::NotificationCenter::instance();
  static eng::RefPtr<eng::Scene> holder;
  return holder;
}

LevelEditor::LevelEditor()
    : characterStage_(makeCharacterStage()),
      characters_(*characterStage_),
      hintStage_(makeHintStage()),
      hint_(*hintStage_),
      boardStage_(makeBoardStage()),
      board_(*boardStage_) {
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
  hint_.build(this);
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
  board_.createBatches();
  lessonWindow = nullptr;
  lessonFinger = nullptr;
  lessonText = nullptr;
}

void LevelEditor::setBoardGeometry() {
  board_.setGeometry(General::windowSize);
}

std::vector<LevelEditor::AnimationRecipe> LevelEditor::animationRecipes() {
  std::vector<AnimationRecipe> recipes;
  std::vector<std::string> freeze;
  level::appendFrames(freeze, "brick_freeze_%03d.png", 0, 23);
  recipes.push_back({&LevelEditor::freezeAnimation, freeze, kFrameDelay});

  std::vector<std::string> coin;
  level::appendFrames(coin, "coin_%03d.png", 0, 13);
  coin.push_back("coin_000.png");
  recipes.push_back({&LevelEditor::coinSpinAnimation, coin, kFastFrameDelay});

  std::vector<std::string> explosion;
  level::appendFrames(explosion, "expl1_%03d.png", 0, 7);
  recipes.push_back({&LevelEditor::explosionAnimation, explosion, kFastFrameDelay});
  return recipes;
}

void LevelEditor::buildAnimations() {
  for (const AnimationRecipe& recipe : animationRecipes())
    this->*recipe.animation = level::makeAnimation(recipe.frameNames, recipe.delay);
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
  characters_.build(partsBatch, General::windowSize);
}

void LevelEditor::buildBoardFrame() {
  board_.buildFrame(partsBatch);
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

  eng::LayerGradient* shade =
      eng::LayerGradient::create({0, 0, 0, 230}, {0, 0, 0, 0}, {0, board_.bottomRowY() / 2});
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
