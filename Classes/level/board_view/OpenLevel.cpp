// Opening a level: reset what the last level left, read its file, build the columns and the goal icons.
#include <cstdio>

#include "board/LevelFile.h"
#include "engine/Actions.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/flow/MapLink.h"
#include "level/lessons/LessonActions.h"
#include "shell/General.h"

namespace {

constexpr int kBackgroundCount = 6;
constexpr float kRowTimerInterval = 0.5f;
constexpr float kUnusedRefreshDelay = 1.0f;

// Every refused level file gets this one line naming it and saying why.
void logRefusedLevelFile(const std::string& name, const std::string& why) {
  eng::logLine("Error: level file %s refused: %s.", name.c_str(), why.c_str());
}

// Each lookup yields one child, so it is repeated until no child with the tag is left; removing
// only the first would leave the others on the layer.
void removeAllChildrenTagged(eng::Node* parent, int tag) {
  while (eng::Node* child = parent->getChildByTag(tag)) parent->removeChild(child, true);
}

// Distinct colour indices drawn from 0..randColor-1 (the file check keeps count <= randColor).
std::vector<int> drawDistinctColors(int count, int randColor) {
  std::vector<int> colors;
  // Draws again on every repeat: for count 2 and randColor 4, the draws 3, 3, 1 give {3, 1}. The
  // loop ends only if count <= randColor, and a count of 0 returns an empty list without drawing.
  while (static_cast<int>(colors.size()) < count) {
    int color = static_cast<int>(eng::boardRandom() % static_cast<uint32_t>(randColor));
    bool repeated = false;
    for (int earlier : colors) repeated = repeated || earlier == color;
    if (!repeated) colors.push_back(color);
  }
  return colors;
}

}  // namespace

void LevelEditor::openLevel(eng::Node* sender) {
  // levelIndex counts from 0 while the map's number counts from 1: number 5 on the map becomes
  // index 4. A sender's tag is taken as the index unchanged.
  levelIndex = sender ? sender->getTag() : level::mapLink().currentLevelNumber() - 1;
  replaceBackground();
  forgetGroupsAndEffects();
  eng::logLine("curLevel: %d", levelIndex);
  lessons_.openLevel(levelIndex);
  resetPlayFlags();

  const std::string name = levelFileName(levelIndex);
  eng::Files& files = eng::Files::instance();
  // A null result means the file could not be had, a result without bytes means it is empty; both
  // leave by the return below, but with different texts.
  auto bytes = files.getFileData(name);
  if (!bytes || bytes->empty()) {
    // The file services name a missing or unreadable file in their own line just before.
    if (bytes) logRefusedLevelFile(name, "the file is empty");
    const bool exists = files.isFileExist(name);
    eng::logLine(exists ? "Error: can't load file." : "Error: file not exist.");
    // By now the background is replaced and the play flags are reset, but no targets, columns or
    // icons of the new level are set. The return also skips the music and the delayed refresh.
    levelFileError = bytes ? "is empty" : exists ? "cannot be read" : "not found";
    return;
  }
  LevelFileResult parsed = parseLevelFile(*bytes);
  // Empty text stands for success. A refused file, unlike a missing one, does not return here:
  // only the block for a parsed level is skipped, and the music still starts.
  levelFileError = parsed.level ? "" : "refused: " + parsed.error;
  if (!parsed.level) logRefusedLevelFile(name, parsed.error);
  if (parsed.badXml) eng::logLine("Error: can't load file to buffer.");
  if (parsed.level) {
    hud_.removeGoalIcons();
    // The order matters: applyLevelFile sets isBossLevel, crackLevel and the goal count that the
    // conditions below test, and buildColumns yields the crackCount that drawCollectGoals shows.
    // Old goal icons go first, since the draws below add new ones.
    applyLevelFile(*parsed.level);
    crackCount = board_.buildColumns(*parsed.level);
    setHudForLevel();
    if (isBossLevel) drawBossColors();
    if (flow_.collectCount() > 0 || crackLevel) drawCollectGoals(*parsed.level);
    hud_.layOut();
    restartRowTimer();
    startLevel();
  }
  startLevelMusic(nullptr);
  backgroundCarrier()->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kUnusedRefreshDelay), eng::CallFunc::create([this] { unusedRefresh(); })}));
}

void LevelEditor::replaceBackground() {
  // Opening the same level again keeps its picture instead of drawing another.
  if (levelIndex == backgroundLevel) return;
  if (backgroundSprite) backgroundSprite->removeFromParent(true);
  char name[32];
  // Level index 0 always gets picture 1. For the others a remainder of 0..5 plus 1 gives 1..6, so
  // a remainder of 3 loads background_04.png.
  int picture = levelIndex == 0 ? 1 : 1 + static_cast<int>(eng::effectsRandom() % kBackgroundCount);
  std::snprintf(name, sizeof name, "background_%02d.png", picture);
  backgroundSprite = eng::Sprite::create(name);
  backgroundSprite->setPosition(General::centerPoint);
  addChild(backgroundSprite, -1);
  backgroundLevel = levelIndex;
}

void LevelEditor::forgetGroupsAndEffects() {
  board_.forgetGroupsAndEffects();
  for (int tag : {board::kEffectTag, lesson::kHighlightTag, lesson::kTargetTag, board::kParticleTag})
    removeAllChildrenTagged(this, tag);
}

void LevelEditor::resetPlayFlags() {
  startLeftBehind = false;
  paused = false;
  flow_.resetForOpening();
  board_.restartPlay();
}

void LevelEditor::applyLevelFile(const LevelFile& file) {
  board_.applyLevelFile(file);
  flow_.readTargets(file);
  // There is no separate boss flag: a file whose boss health is not 0 is a boss level.
  isBossLevel = file.maxBossHealth != 0;
  // The step value also starts the countdown, so a new level does not go on from the last one's
  // count.
  freezStep = freezeCountdown = file.freezStep;
  bossMaxColors = file.bossMaxColors;
  crackLevel = file.crackLevel;
}

void LevelEditor::drawBossColors() {
  // Drawn apart from the collect goals, so a boss colour may also turn up as a goal colour.
  std::vector<int> colors = drawDistinctColors(bossMaxColors, board_.randColor());
  const int n = bossMaxColors;
  for (int j = 0; j < n; ++j) {
    const int color = colors[static_cast<size_t>(j)];
    flow_.setBossColor(j, color);
    hud_.addBossIcon(color);
  }
}

void LevelEditor::drawCollectGoals(const LevelFile& file) {
  const int count = flow_.collectCount();
  // Colour and count are paired by position: colours {3, 1} with counts {10, 15} ask for 10 bricks
  // of colour 3 and 15 of colour 1.
  std::vector<int> colors = drawDistinctColors(count, board_.randColor());
  std::vector<CertainColor> goals;
  for (int j = 0; j < count; ++j)
    goals.push_back({colors[static_cast<size_t>(j)], file.collectCounts[static_cast<size_t>(j)]});
  // The crack goal's colour is fixed and never drawn, and its count comes from the built columns.
  // On a level with no collect goals it is the only entry.
  if (crackLevel) goals.push_back({BrickKind::kCrackGoalColor, crackCount});
  flow_.setGoals(goals);

  for (const CertainColor& goal : goals) hud_.addGoalIcon(goal.color, goal.count);
}

void LevelEditor::restartRowTimer() {
  static const std::string kRowTimer = "addOneRowTimer";
  // The timer of the level before is dropped first, so the new one starts its interval afresh.
  if (isScheduled(kRowTimer)) unschedule(kRowTimer);
  schedule(
      kRowTimer, [this](float dt) { board_.addOneRowTimer(dt); }, kRowTimerInterval);
  board_.restartRowTimerBar();
}
