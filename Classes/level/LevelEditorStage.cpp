// Entering and leaving the stage: sounds loaded only while a level is on screen, music, touches.
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Layer.h"
#include "engine/Texture.h"
#include "level/LevelEditor.h"
#include "level/LevelResources.h"
#include "widgets/TouchableSprite.h"

namespace {
// Seconds after entering before the window opens, the dim starts and the progress display is
// hidden.
constexpr float kWindowDelay = 0.5f;
const char* const kFrameStep = "levelFrameStep";
}  // namespace

void LevelEditor::onEnter() {
  eng::Layer::onEnter();
  hud_.resetCoinCounter();
  hitSoundTimer = 0;

  if (startLeftBehind) {
    startLeftBehind = false;
    startLevel();
  }
  if (!firstLessonRuns() && window_.built()) window_.reopenAfter(kWindowDelay);
  backgroundCarrier()->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kWindowDelay), eng::CallFunc::create([this] { hideProgress(); })}));

  for (const char* effect : level::kSoundEffects) eng::Audio::instance().preloadEffect(effect);
  enableTouch();
  pauseOrResumeActions(true);
  startLevelMusic(nullptr);
  frameStepNode->schedule(kFrameStep, [this](float dt) { update(dt); });
}

void LevelEditor::onExit() {
  // A level that still waits for Play loses its start window or its lesson here; it shows them again
  // when the scene comes back without a level opened meanwhile (a first start's map opens level 1 while
  // this scene is on its way out of another level).
  startLeftBehind = levelFileError.empty() && flow_.result() == LevelResult::Playing && flow_.playStopped() &&
                    !flow_.levelFinished() && !flow_.levelLost() && !paused;
  frameStepNode->unschedule(kFrameStep);
  disableTouch();
  auto unloadOrder = level::kSoundEffects;
  // "monster_tap.mp3" goes before "monster_tap2.mp3", the other way round from the preloading.
  std::swap(unloadOrder[24], unloadOrder[25]);
  for (const char* effect : unloadOrder) eng::Audio::instance().unloadEffect(effect);

  lessons_.leaveStage();
  window_.remove();
  eng::TextureCache::instance().removeUnusedTextures();
  eng::Layer::onExit();
}

void LevelEditor::update(float dt) {
  constexpr float kHitSoundTimerCap = 10;
  if (hitSoundTimer < kHitSoundTimerCap) hitSoundTimer += dt;
  hud_.stepCoinCounter();
  hint_.step(dt);
}
