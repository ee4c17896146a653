/*
 * Builds the map scene on first use, keeps it for later visits and hands the player over to the
 * level scene. The static functions reach the one map through a shared pointer and answer with a
 * default or do nothing while there is no map. Opening a level records it, prepares the level
 * scene and starts the change of scenes, with a loading flag that refuses further openings until
 * the map is entered again. Entering loads the effects and starts the music; leaving unloads the
 * effects and drops the windows.
 */
#include "map/Map.h"

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Transition.h"
#include "friends/FacebookController.h"
#include "level/LevelEditor.h"
#include "map/MapLevelLink.h"
#include "map/RollMenu.h"
#include "shell/GameData.h"
#include "shell/General.h"
#include "shell/HostCalls.h"
#include "shell/MFacebook.h"
#include "shell/ObjCCalls.h"
#include "shell/SceneFlow.h"

namespace {

// Holds no reference: the scene owns the map. The constructor sets it and releaseSharedScene
// clears it.
Map* m_sharedInstance = nullptr;

// Made on first use, after the director, so it goes before the director does at exit.
eng::RefPtr<eng::Scene>& sharedScene() {
  static eng::RefPtr<eng::Scene> scene;
  return scene;
}

constexpr float kLevelFadeSeconds = 1.0f;
constexpr eng::Color3B kWhite{255, 255, 255};
constexpr int kBackgroundZ = -3;
constexpr int kShadeZ = 1;
constexpr int kCarrierZ = 2;
// The roll rests a little raised before it is centred on the last level.
constexpr float kRollRestY = 100;
constexpr const char* kMapMusic = "music1.mp3";

// Loaded while the map is on the stage.
constexpr const char* kMapEffects[] = {"fly_in1.mp3",      "tap2.mp3",       "wrong.mp3",
                                       "coin_pickup1.mp3", "counter2.mp3",   "big_star2.mp3",
                                       "glass_tap1.mp3",   "glass_tap2.mp3", "glass_tap3.mp3"};

}  // namespace

eng::Scene* Map::scene() {
  eng::RefPtr<eng::Scene>& shared = sharedScene();
  if (!shared) {
    eng::Scene* s = eng::Scene::create();
    // Stored before build runs, so that a call to scene() from inside build gets this scene
    // instead of starting a second one.
    shared = s;
    auto* layer = new Map();
    s->addChild(layer);
    // Gives up the reference that came with new, leaving the scene as the layer's owner.
    layer->release();
    layer->build();
  }
  return shared.get();
}

Map* Map::sharedInstance() {
  return m_sharedInstance;
}

void Map::releaseSharedScene() {
  RollMenu::releaseSharedInstance();
  eng::RefPtr<eng::Scene>& shared = sharedScene();
  // The children are removed explicitly, so the map goes even if something else still holds the
  // scene. The shared pointer is cleared only afterwards, as leaving children may still use the
  // static functions.
  if (shared) shared->removeAllChildren(true);
  shared.reset();
  m_sharedInstance = nullptr;
  // The rising pitch of the map's effects starts low again.
  playEffectAfterDelay(nullptr);
}

Map::Map() {
  m_sharedInstance = this;
  map::linkLevelsToMap();
}

void Map::build() {
  eng::Audio::instance().preloadBackgroundMusic(kMapMusic);
  GameData::init();
  // Read early because the score sum and the check for a single unlocked level below both depend
  // on it.
  unlockedCount_ = ObjCCalls::getLevelsCount();
  eng::logLine("unlockedLevelsCount = %d", unlockedCount_);
  eng::SpriteFrameCache::instance().addSpriteFramesWithFile("map_parts.plist");

  eng::Sprite* background = eng::Sprite::create("map_background.png");
  background->setPosition(General::centerPoint);
  addChild(background, kBackgroundZ);

  eng::Sprite* carrier = eng::Sprite::create();
  carrier->setBlendFunc({eng::BF_ONE, eng::BF_ZERO});
  carrier->setScale(0);
  addChild(carrier, kCarrierZ);
  transitionCarrier_ = carrier;
  // Stays transparent on the map.
  eng::LayerColor* shade =
      eng::LayerColor::create({0, 0, 0, 0}, General::windowSize.width, General::windowSize.height);
  addChild(shade, kShadeZ);
  shade_ = shade;

  connectivity_.build(this);
  buildCoinCounter();
  buildMenu();
  buildFriendsPanel();

  // Levels are counted from 0: with 3 unlocked, the scores of levels 0, 1 and 2 are added.
  for (int i = 0; i < unlockedCount_; ++i) totalScore_ += ObjCCalls::getLevelScore(i);

  RollMenu* roll = RollMenu::sharedInstance();
  roll->setPosition(0, kRollRestY);
  roll->centreLevel(ObjCCalls::getLastLevel(), false);

  // With only the first level unlocked there is nothing to choose on the map, so that level opens
  // at once and without the tap sound.
  if (unlockedCount_ == 1) {
    eng::logLine("Map: openLevel.");
    openLevel(0, 0, 0, false);
  }
  startFriends();
}

int Map::getUnlockedLevelsCount() {
  return m_sharedInstance ? m_sharedInstance->unlockedCount_ : 0;
}

void Map::setUnlockedLevelsCount(int count) {
  if (!m_sharedInstance) return;
  m_sharedInstance->unlockedCount_ = count;
  ObjCCalls::setLevelsCount(count);
  // The total is sent as it stands now. A caller that changes both must call setTotalScore first,
  // since that one only stores the number and sends nothing.
  if (MFacebook::isLogedIn()) {
    MFacebook::setMyScore(m_sharedInstance->totalScore_, count);
    MFacebook::getScores();
  }
}

// One more than the stored index: index 4 gives 5. Without a map the answer is 1, the first level.
int Map::getCurrentLevelNumber() {
  return m_sharedInstance ? m_sharedInstance->currentLevel_ + 1 : 1;
}

// Takes the index from 0, although the getter answers from 1: after setting 4 the getter returns
// 5, so passing its result back would move one level on.
void Map::setCurrentLevelNumber(int index) {
  if (!m_sharedInstance) return;
  m_sharedInstance->currentLevel_ = index;
  ObjCCalls::setLastLevel(index);
}

int Map::getTotalScore() {
  return m_sharedInstance ? m_sharedInstance->totalScore_ : 0;
}

void Map::setTotalScore(int score) {
  if (m_sharedInstance) m_sharedInstance->totalScore_ = score;
}

void Map::openLevel(int level, float, float, bool withSound) {
  // With 5 levels unlocked, 4 passes and 5 is refused. loading_ turns away a second tap while the
  // first level is still on its way.
  if (level < 0 || level >= unlockedCount_ || loading_) return;
  currentLevel_ = level;
  ObjCCalls::setLastLevel(level);
  if (withSound) LevelEditor::playTapSound();

  eng::Scene* levelScene = LevelEditor::scene();
  LevelEditor::sharedInstance()->openLevel(nullptr);

  eng::Director& director = eng::Director::instance();
  // While the launch scene runs, the map is not on the stage and its carrier's actions would not
  // advance, so the scene is replaced directly.
  if (unlockedCount_ == 1 && shell::launchSceneRuns()) {
    director.setDepthTest(true);
    director.replaceScene(eng::TransitionFade::create(kLevelFadeSeconds, levelScene, kWhite));
  } else {
    fadeOutMusic(this);
    startLevelTransition();
  }
  loading_ = true;
}

void Map::startLevelTransition() {
  // The carrier draws nothing; its scale-up is only a 0.5 s wait that pauses with the map.
  transitionCarrier_->runAction(eng::Sequence::create({
      eng::DelayTime::create(0),
      eng::CallFunc::create([] { jni_showProgressDialog(); }),
      eng::EaseIn(eng::ScaleTo::create(0.5f, 1.0f), 2),
      eng::DelayTime::create(0.1f),
      eng::CallFunc::create([] {
        // Reached 0.6 s after the tap, and the fade then takes another second. The level scene is
        // asked for again here, so the callback holds no pointer across the wait.
        eng::Director::instance().replaceScene(
            eng::TransitionFade::create(kLevelFadeSeconds, LevelEditor::scene(), kWhite));
      }),
  }));
}

void Map::menuPressed() {
  if (MFacebook::isLogedIn()) MFacebook::checkRequest();
  RollMenu* roll = RollMenu::sharedInstance();
  roll->disableTouch();
  roll->centreLevel(currentLevel_, false);
}

// False from the moment a level starts opening, although the map can still be seen during the
// wait. It does not create the scene just to ask.
bool Map::mapIsVisible() {
  return sharedScene() && m_sharedInstance &&
         eng::Director::instance().getRunningScene() == sharedScene().get() && !m_sharedInstance->loading_;
}

void Map::onEnter() {
  // The only place here that lifts the block on openLevel; without it, no level could be opened
  // after coming back.
  loading_ = false;
  printCoins();
  foldMenuAtOnce();
  eng::Layer::onEnter();
  checkInternetConnection();
  for (const char* effect : kMapEffects) eng::Audio::instance().preloadEffect(effect);
  startMapMusic(this);
  // The volume starts at 0 and fades in only while music is switched on.
  eng::Audio::instance().playBackgroundMusic(kMapMusic, true);
}

void Map::onExit() {
  // Goes through the same list that onEnter preloads, so an effect added there is loaded and
  // unloaded in step.
  for (const char* effect : kMapEffects) eng::Audio::instance().unloadEffect(effect);
  eng::Layer::onExit();
  // A move toward a newly reached level may not have finished.
  if (FacebookController* friends = FacebookController::sharedInstance())
    friends->setPosBasedOnLevelForUser(friends->getMyUser(), false, 0);
  // Built again on the next use.
  for (TouchableSprite* window : windows())
    if (window) window->removeFromParent(true);
  // The references are dropped only after the loop has taken the windows off their parents.
  aboutWindow_.reset();
  settingsWindow_.reset();
  connectWindow_.reset();
  // Plain pointers do not keep their pictures alive, so they are cleared along with the windows
  // and cannot be used after those are gone.
  notificationMark_ = nullptr;
  hintsMark_ = nullptr;
  soundButton_ = nullptr;
  musicButton_ = nullptr;
  logoutButton_ = nullptr;
  connectivity_.hideAll();
}
