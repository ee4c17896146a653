/*
 * Keeps in-memory copies of the saved balance and switches, so the getters answer without reading
 * the store. Until init has run they give the initial values set here. The switch setters change
 * the copy and then save it, while addCoins takes its copy from what the store returns.
 */
#include "shell/GameData.h"

#include "engine/Audio.h"
#include "shell/ObjCCalls.h"

// Only the value before init; a store without a balance gives kDefaultCoins, 50.
int GameData::coinsCount = 0;
bool GameData::bgMusicPlaying = true;
bool GameData::effectsPlaying = true;
bool GameData::hintsShown = true;

void GameData::init() {
  coinsCount = ObjCCalls::getCoinsCount();
  bgMusicPlaying = ObjCCalls::isMusicPlaying();
  if (!bgMusicPlaying) eng::Audio::instance().setBackgroundMusicVolume(0);
  effectsPlaying = ObjCCalls::isEffectsPlaying();
  if (!effectsPlaying) eng::Audio::instance().setEffectsVolume(0);
  hintsShown = ObjCCalls::isHintsShown();
}

void GameData::reset() {
  // Memory only: the saved values stay, and the next init reads them again.
  coinsCount = 0;
  bgMusicPlaying = true;
  effectsPlaying = true;
  hintsShown = true;
}

int GameData::getCoins() {
  return coinsCount;
}

void GameData::addCoins(int delta) {
  // Added in the store, not over it: another game on the same folder may have changed the balance.
  coinsCount = ObjCCalls::addToCoinsCount(delta);
}

bool GameData::isBackgroundMusicPlaying() {
  return bgMusicPlaying;
}
bool GameData::isEffectsPlaying() {
  return effectsPlaying;
}

void GameData::enableBackgroundMusic(bool on) {
  // Changes the flag and its saved value; unlike init, it does not touch the volume.
  bgMusicPlaying = on;
  ObjCCalls::setMusicEnabled(on);
}

void GameData::enableEffects(bool on) {
  effectsPlaying = on;
  ObjCCalls::setEffectsEnabled(on);
}

bool GameData::isHintsShown() {
  return hintsShown;
}

void GameData::showHints(bool on) {
  hintsShown = on;
  ObjCCalls::setHintsShown(on);
}
