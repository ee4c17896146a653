/*
 * Handles the three lifecycle moments: launch sets up the director and starts the splash,
 * backgrounding stops the frame loop and pauses sound, and coming back undoes that and refreshes
 * what depends on the network.
 */
#include "app_flow/AppDelegate.h"

#include <cstdlib>
#include <ctime>

#include "app_flow/LaunchScene.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "map/Map.h"
#include "shell/DesignResolution.h"
#include "shell/HostCalls.h"
#include "shell/MFacebook.h"
#include "shell/ObjCCalls.h"

void AppDelegate::applicationDidFinishLaunching() {
  jni_cancelTryPlayAgainNotification();
  MFacebook::sharedInstance();
  std::srand(static_cast<unsigned>(std::time(nullptr)));

  eng::Director& director = eng::Director::instance();
  director.setProjection2D();
  shell::applyDesignResolution();

  director.setAnimationInterval(1.0 / 60);
  // The first call to scene() builds the splash here, and its constructor places the picture from
  // General::windowSize, so that size must be settled by now.
  director.runWithScene(LaunchScene::scene());
}

void AppDelegate::applicationDidEnterBackground() {
  if (ObjCCalls::isNotificated()) jni_tryPlayAgainNotification();
  eng::Director::instance().stopAnimation();
  eng::Audio& audio = eng::Audio::instance();
  audio.pauseBackgroundMusic();
  audio.pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
  jni_cancelTryPlayAgainNotification();
  eng::Director::instance().startAnimation();
  eng::Audio& audio = eng::Audio::instance();
  audio.resumeBackgroundMusic();
  audio.resumeAllEffects();
  // The game can come back before a map exists, and then the check is skipped.
  if (Map* map = Map::sharedInstance()) map->checkInternetConnection();
  if (MFacebook::isLogedIn()) {
    MFacebook::getScores();
    MFacebook::checkRequest();
  }
}
