/*
 * Keeps one shared splash scene, fades its picture in and hands over to the map. Entering the
 * scene starts the timed sequence that ends in callMainMenu(). Leaving it removes the picture, so
 * a splash entered again would start nothing until releaseSharedScene() lets scene() build a new
 * one.
 */
#include "app_flow/LaunchScene.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Transition.h"
#include "map/Map.h"
#include "shell/General.h"
#include "shell/SceneFlow.h"

namespace {
eng::RefPtr<eng::Scene> m_sharedScene;
constexpr float kMapFadeSeconds = 1.0f;
}  // namespace

eng::Scene* LaunchScene::scene() {
  if (!m_sharedScene) {
    eng::Scene* s = eng::Scene::create();
    auto* layer = new LaunchScene();
    s->addChild(layer);
    // The scene holds its own reference after addChild, so the one from new is given up and the
    // layer lives as long as the scene keeps it.
    layer->release();
    m_sharedScene = s;
  }
  return m_sharedScene.get();
}

bool shell::launchSceneRuns() {
  // Because scene() builds on demand, this question creates the splash when none is held.
  return eng::Director::instance().getRunningScene() == LaunchScene::scene();
}

void LaunchScene::releaseSharedScene() {
  if (m_sharedScene) m_sharedScene->removeAllChildren(true);
  m_sharedScene.reset();
}

LaunchScene::LaunchScene() {
  eng::Sprite* picture = eng::Sprite::create("DefaultImage.png");
  const float h = picture->getContentSize().height;
  picture->setPosition(General::windowSize.width * 0.5f, General::windowSize.height - h * 0.5f);
  // Starts fully transparent so that FadeIn in onEnter() has something to bring up.
  picture->setOpacity(0);
  addChild(picture, 1, kPictureTag);
}

void LaunchScene::onEnter() {
  eng::Layer::onEnter();
  if (eng::Node* picture = getChildByTag(kPictureTag)) {
    picture->runAction(eng::Sequence::create({eng::DelayTime::create(kWaitBeforeFade),
                                              eng::FadeIn::create(kFadeIn), eng::DelayTime::create(kHold),
                                              eng::CallFunc::create([this] { callMainMenu(); })}));
  }
}

void LaunchScene::onExit() {
  removeAllChildren(true);
  eng::Layer::onExit();
}

void LaunchScene::callMainMenu() {
  eng::Scene* map = Map::scene();
  // On a first start building the map has already sent the player to level 1.
  if (Map::getUnlockedLevelsCount() == 1) return;
  eng::Director& director = eng::Director::instance();
  director.setDepthTest(true);
  director.replaceScene(eng::TransitionFade::create(kMapFadeSeconds, map, {0, 0, 0}));
}
