// Building the level layer once: atlases, batches, the top panel and characters, the HUD and layers.
#include "engine/Layer.h"
#include "engine/Notifications.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "level/FrameAnimation.h"
#include "level/LevelEditor.h"
#include "level/LevelResources.h"
#include "shell/General.h"
#include "widgets/TouchableSprite.h"

namespace {

// Creates the one level layer, puts it in a scene kept for reuse, and builds its lasting contents
// once. scene() makes the scene on the first call and returns the same one until
// releaseSharedScene drops it. The constructor wires each part to its stage and then runs build(),
// whose steps depend on one another: atlases come before the sprites cut from them, and the parts
// batch before the panel, characters and board frame that go into it.
constexpr int kBatchCapacity = 29;
constexpr int kTouchPriority = 5;
constexpr float kFrameDelay = 0.05f;
constexpr float kFastFrameDelay = 0.033f;

eng::Sprite* frameSprite(const char* name) {
  return eng::Sprite::createWithSpriteFrameName(name);
}

}  // namespace

LevelEditor* LevelEditor::m_sharedInstance = nullptr;

// Function statics are destroyed in reverse order of construction. Touching the notification
// center first lets the holder, and the layer with it, go before a center kept as such a static.
eng::RefPtr<eng::Scene>& LevelEditor::sharedScene() {
  eng::NotificationCenter::instance();
  static eng::RefPtr<eng::Scene> holder;
  return holder;
}

// Each part takes a reference to the stage listed just before it. C++ initializes members in
// declaration order, not in the order of this list, so the class must declare each stage ahead of
// its part.
LevelEditor::LevelEditor()
    : characterStage_(makeCharacterStage()),
      characters_(*characterStage_),
      hintStage_(makeHintStage()),
      hint_(*hintStage_),
      boardStage_(makeBoardStage()),
      board_(*boardStage_),
      lessonHost_(makeLessonHost()),
      lessons_(*lessonHost_),
      hudStage_(makeHudStage()),
      hud_(*hudStage_),
      flowStage_(makeFlowStage()),
      flow_(*flowStage_),
      windowStage_(makeWindowStage()),
      window_(*windowStage_) {
  // Set before build(), so code that runs during the build can already reach the layer through
  // sharedInstance().
  m_sharedInstance = this;
  build();
}

LevelEditor::~LevelEditor() {
  // Cleared only if it still points here, so destroying an older layer does not unset a newer one.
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
  // addChild holds its own reference, so giving up the one from new leaves the scene as the
  // layer's owner.
  layer->release();
  return holder.get();
}

void LevelEditor::releaseSharedScene() {
  eng::RefPtr<eng::Scene>& holder = sharedScene();
  if (!holder) return;
  // The children are removed explicitly, so the layer leaves the scene even if something else
  // still holds the scene.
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
  hud_.build(this, General::windowSize);
  buildLayers();
  hint_.build(this);
  hud_.pauseButton()->setEndedAction(this, &LevelEditor::pausePressed, hud_.pauseButton());
  // The fade has a node of its own so that startLevelMusic can stop all actions there without
  // touching other animations.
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
  // The first frame is repeated at the end, so the spin finishes on the picture it began with.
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
    // Half the sprite's height below the window's top edge puts its upper edge on that edge: a
    // sprite 100 high in a window 960 high is centered at 910.
    sprite->setPosition(cx, w.height - sprite->getContentSize().height / 2);
    return sprite;
  };
  eng::Sprite* panel =
      atTop(frameSprite(w.width <= kBoardWidth ? "iphone_field_up.png" : "ipad_field_up.png"));
  partsBatch->addChild(panel, 0);
  partsBatch->addChild(atTop(frameSprite("mask_field_up.png")), 2);
  partsBatch->addChild(atTop(frameSprite("colba.png")), 3);
}

void LevelEditor::buildCharacters() {
  characters_.build(partsBatch, General::windowSize);
}

void LevelEditor::buildBoardFrame() {
  board_.buildFrame(partsBatch);
}

void LevelEditor::buildLayers() {
  const eng::Size w = General::windowSize;
  window_.buildLayers(this);
  backLayer = eng::LayerColor::create({255, 255, 255, 255}, w.width, w.height);
  addChild(backLayer, -10);

  eng::LayerGradient* shade =
      eng::LayerGradient::create({0, 0, 0, 230}, {0, 0, 0, 0}, {0, board_.bottomRowY() / 2});
  // This blend gives source times destination plus destination times (1 - alpha). The source is
  // black, so the first term is 0 and the gradient only darkens: at alpha 230 about a tenth of the
  // white below remains.
  shade->setBlendFunc({eng::BF_DST_COLOR, eng::BF_ONE_MINUS_SRC_ALPHA});
  shade->setContentSize({w.width, 300});
  addChild(shade, -9);
}
