// The switches of the settings window: the play-again reminder, sound effects, music and hints. Each is
// stored the moment it changes.
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/window/AudioSwitch.h"
#include "map/Map.h"
#include "shell/GameData.h"
#include "shell/HostCalls.h"
#include "shell/ObjCCalls.h"

void Map::notificationChanged(eng::Ref*) {
  LevelEditor::playTapSound();
  if (!notificationMark_) return;
  bool allowed = !notificationMark_->isVisible();
  notificationMark_->setVisible(allowed);
  if (!allowed) jni_cancelTryPlayAgainNotification();
  ObjCCalls::setNotificated(allowed);
}

void Map::hintsChanged(eng::Ref*) {
  LevelEditor::playTapSound();
  if (!hintsMark_) return;
  const bool on = !hintsMark_->isVisible();
  hintsMark_->setVisible(on);
  GameData::showHints(on);
}

void Map::soundPressed(eng::Ref*) {
  flipAudioSwitch(soundButton_, AudioChannel::Effects);
}

void Map::musicPressed(eng::Ref*) {
  flipAudioSwitch(musicButton_, AudioChannel::Music);
}
