/*
 * Passes the host's surface and lifecycle calls on to the director, AppDelegate and the map. The
 * first surface sets the frame size and launches the game. A later one only restores what depended
 * on the render context, so the running scene carries on.
 */
#include "shell/AppEntry.h"

#include "app_flow/AppDelegate.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "engine/Texture.h"
#include "map/Map.h"

namespace shell {

void surfaceCreated(int widthPixels, int heightPixels) {
  eng::Director& director = eng::Director::instance();
  if (!director.hasView()) {
    // The frame size goes in before the launch, which applies the design resolution.
    director.setFrameSize({float(widthPixels), float(heightPixels)});
    AppDelegate::applicationDidFinishLaunching();
    return;
  }
  // The render context was lost: pictures come back from their sources, and animated particles rebuild.
  eng::TextureCache::instance().reloadAllTextures();
  eng::NotificationCenter::instance().postNotification(eng::kEventComeToForeground);
  director.setProjection2D();
}

void enteredBackground() {
  AppDelegate::applicationDidEnterBackground();
}
void willEnterForeground() {
  AppDelegate::applicationWillEnterForeground();
}
void closeApplication() {
  eng::Director::instance().end();
}
bool inMainMenu() {
  return Map::mapIsVisible();
}

}  // namespace shell
