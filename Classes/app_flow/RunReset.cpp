// Everything a run builds once and keeps, dropped so a relaunch in the same process starts clean.
#include "app_flow/LaunchScene.h"
#include "engine/Director.h"
#include "friends/FacebookController.h"
#include "level/LevelEditor.h"
#include "map/Map.h"
#include "shell/AppEntry.h"
#include "shell/GameData.h"
#include "shell/MFacebook.h"

namespace shell {

void resetAfterClose() {
  // The director goes first: it lets go of the running scene, actions, schedules and touch handlers.
  eng::Director::instance().reset();
  MFacebook::sharedInstance()->clearDelegates();
  // The friends' avatars hang on the roll, so they go before the map.
  FacebookController::destroy();
  Map::releaseSharedScene();
  // The level's rising pitch starts low again.
  if (LevelEditor* level = LevelEditor::sharedInstance()) level->playEffectAfterDelay(nullptr);
  LevelEditor::releaseSharedScene();
  LaunchScene::releaseSharedScene();
  GameData::reset();
}

}  // namespace shell
