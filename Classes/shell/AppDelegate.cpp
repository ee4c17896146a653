/*
 * Ties the application's life to the game: launch fixes the design coordinates before running the
 * first scene, and the two later handlers mirror each other, one halting drawing and sound, the
 * other restarting them. The replay notification is requested on leaving and cancelled on launch
 * or return.
 */
#include "shell/AppDelegate.h"

#include <cstdlib>
#include <ctime>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "map/Map.h"
#include "shell/DesignResolution.h"
#include "shell/General.h"
#include "shell/HostCalls.h"
#include "shell/LaunchScene.h"
#include "shell/MFacebook.h"
#include "shell/ObjCCalls.h"

void AppDelegate::applicationDidFinishLaunching() {
  jni_cancelTryPlayAgainNotification();
  MFacebook::sharedInstance();
  std::srand(static_cast<unsigned>(std::time(nullptr)));

  eng::Director& director = eng::Director::instance();
  director.setProjection2D();
  const eng::Size frame = director.getFrameSize();
  eng::logLine("1 Design width = %f Design height = %f", double(frame.width), double(frame.height));
  const eng::Size design = shell::chooseDesignSize(frame);
  director.setDesignResolutionSize(design, eng::ResolutionPolicy::ShowAll);
  eng::logLine("Design width = %f, design height = %f", double(design.width), double(design.height));

  // Read after the design size is set, since layout works in design units: a width of 768 gives a
  // centre x of 320 + 64 = 384, and RollMenu::pathLeft() then insets its 640-unit column by 64.
  General::windowSize = director.getWinSize();
  General::centerPoint = {General::windowSize.width * 0.5f, General::windowSize.height * 0.5f};

  director.setAnimationInterval(1.0 / 60);
  director.runWithScene(LaunchScene::scene());
}

void AppDelegate::applicationDidEnterBackground() {
  // Only the request depends on this setting; both cancels run regardless.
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
  // The pointer may be null, in which case the connection check is skipped.
  if (Map* map = Map::sharedInstance()) map->checkInternetConnection();
  if (MFacebook::isLogedIn()) {
    MFacebook::getScores();
    MFacebook::checkRequest();
  }
}
