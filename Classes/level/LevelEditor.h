#pragma once
// The level scene's one layer. Its fields come by concern from the board's scene state
// (board/BoardSceneState.h). The hero and the boss (level/characters/), the stuck player's hint
// (level/hint/), the HUD (level/hud/) and the level window (level/window/) are parts of their own, which
// the layer owns; the rules themselves are on Board (board/Board.h).
// Each method group names the .cpp that defines it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Types.h"
#include "level/GoalText.h"
#include "level/board_view/BoardSceneState.h"
#include "level/characters/LevelCharacters.h"
#include "level/flow/LevelFlow.h"
#include "level/hint/LevelHint.h"
#include "level/hud/LevelHud.h"
#include "level/lessons/LevelLessons.h"
#include "level/window/LevelWindow.h"

namespace eng {
class BitmapLabel;
class CallFuncO;
class LayerColor;
class Node;
class ParticleSystemQuad;
class ProgressTimer;
class Scene;
class Sprite;
class SpriteBatch;
class Touch;
}  // namespace eng

class TouchableSprite;
class LabelTTF;
struct LevelFile;
struct GoalsLeft;

class LevelEditor : public eng::Layer, public BoardSceneState {
 public:
  static constexpr int kColumns = 8;
  static constexpr int kMaxGoals = LevelFlow::kMaxGoals;
  static constexpr float kColumnWidth = 80;
  static constexpr float kRowHeight = 50;
  static constexpr float kBoardWidth = 640;

  // --- shared objects ---
  static LevelEditor* sharedInstance();
  // Builds the scene and the layer on the first call; both live for the rest of the run.
  static eng::Scene* scene();
  // Null until scene() was first called.
  static eng::Scene* getScene();
  // Test support: drops the scene and the layer so that the next scene() builds them afresh.
  static void releaseSharedScene();

  // --- level file and board (board/OpenLevel.cpp, board/BoardLog.cpp) ---
  // The level is the sender's tag, or the map's current level without a sender.
  void openLevel(eng::Node* sender);
  // Why the last openLevel could not use its level file ("not found", "is empty", "refused: ..."); empty
  // when it could.
  std::string levelFileError;
  void logCurrentBlocks();
  // The text logCurrentBlocks writes, one line per element.
  std::vector<std::string> currentBlocksLines() const;
  // Height of the tallest column, holes included.
  int tallestColumnHeight() const;
  eng::Vec2 cellPosition(int column, int row) const;
  // The brick record at (row, column), or null off the board.
  brickStruct* brickAt(int row, int column);
  // Atlas frame of a kind (from the kind table; "" for a kind without one); a cracked brick's name takes its
  // picture number.
  static std::string brickFrameName(int kind, int crackPicture);
  static std::string glowFrameName(int kind, int crackPicture);
  // The board part of the records, for a rule to run on (board/BoardValueSync.cpp).
  Board boardValue() const;
  // Takes back what a rule left: records (from the columns and `incoming`) are found by id and rearranged,
  // new ids get fresh records without pictures, the counters follow. Answers the records no longer on the
  // board, in the order they stood.
  BrickColumn adoptBoard(const Board& board, BrickColumn incoming = {});
  static std::unique_ptr<brickStruct> takeRecord(BrickColumn& records, uint32_t id);
  brickStruct* recordAt(Cell cell);
  // The dev build's check after every phase: a broken board stops the program with what is wrong.
  void validateBoard(bool holesClosed) const;
  // Carries the scene's delayed calls: the background sprite, or a never-paused node before the first level.
  eng::Node* backgroundCarrier() const;

  // --- development runs (level/LevelEditorDevRun.cpp) ---
  // Builds the scene if needed, opens the level (1-based) and makes it the running scene. False, with the
  // scene left alone, when the level file cannot be used (the reason is in levelFileError).
  static bool openLevelDirectly(int levelNumber);
  // The board as logCurrentBlocks writes it, then score, moves left, goals left and boss health.
  std::vector<std::string> stateDumpLines() const;
  static bool writeStateDump(const std::string& path);

  // --- scene lifecycle (level/LevelEditorStage.cpp) ---
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  // --- sound (level/LevelEditorAudio.cpp) ---
  static void playTapSound();
  // name: an eng::RefString or null (null resets the rising pitch).
  void playEffectAfterDelay(eng::Ref* name);
  // An action that plays `name` through playEffectAfterDelay, so it takes the rising pitch.
  eng::CallFuncO* delayedEffect(const char* name);
  void startLevelMusic(eng::Ref* sender);
  void fadeInMusic(eng::Ref* sender);

  // --- pause and helpers (level/LevelEditorPause.cpp, level/LevelEditorHelpers.cpp) ---
  void pauseOrResumeActions(bool pause);
  void resumeGame();
  void hideProgress();
  void unusedRefresh();
  void removeLabelAfterDelay(eng::Node* node);
  void removeFlyUpParticle(eng::Node* particles);

  // --- start of play (level/LevelEditorWindow.cpp, level/LevelEditorHud.cpp) ---
  // Puts the level window in its start state and shows it (the first lesson starts play at once).
  void startLevel();
  // Shows the HUD for the level type (boss or hero, labels) after a level file is read.
  void setHudForLevel();

  // --- goals, level end, windows, pause and coins (level/*.cpp) ---
  void failLevel();
  void completeLevel();
  void goToMainMenu();
  void addCoins(int amount, bool animate, bool silent);
  // The goal text of the start and pause windows, from the level's goals.
  level::GoalTextInput levelGoals() const;
  std::string levelGoalText() const;
  // The level window (level/window/), what it asks of the layer (level/LevelEditorWindow.cpp), and the
  // layer's own entry points to its building, its buttons and its opening.
  LevelWindow& window() { return window_; }
  const LevelWindow& window() const { return window_; }
  void createStartLevelWindow() { window_.build(this); }
  void playButtonPressed(eng::Ref* sender) { window_.playPressed(sender); }
  void pausePressed(eng::Ref* sender) { window_.pausePressed(sender); }
  // The continue offer of the failure window.
  void addMovesPressed(eng::Ref* sender) { window_.offerPressed(sender); }
  void nextButtonPressed(eng::Ref* sender) { window_.nextPressed(sender); }
  // A null sender is the reload step under the white flash.
  void replayButtonPressed(eng::Ref* sender) { window_.replayPressed(sender); }
  void closeButtonPressed(eng::Ref* sender) { window_.closePressed(sender); }
  void soundPressed(eng::Ref* sender) { window_.soundPressed(sender); }
  void musicPressed(eng::Ref* sender) { window_.musicPressed(sender); }
  // The pause window's hints switch, stored at once.
  void hintsPressed(eng::Ref* sender) { window_.hintsPressed(sender); }
  // Flies the level window in; it then takes one button action per opening.
  void openLevelWindow() { window_.open(); }
  // The level window is fully open and no button has acted since it opened.
  bool windowReady() const { return window_.ready(); }
  // windowReady, and the opening's one action is taken.
  bool takeWindowAction() { return window_.takeAction(); }
  void closeConnectOffer() { window_.closeConnectOffer(); }
  eng::Node* windowChild(int tag) const { return window_.child(tag); }
  // The hero and the boss (level/characters/), and the layer's own entry points to their idle cycles and
  // taps.
  LevelCharacters& characters() { return characters_; }
  void runGoodHeroAnimation() { characters_.runGoodHeroAnimation(); }
  void runBossAnimation() { characters_.runBossAnimation(); }
  void touchHero(eng::Ref* sender) { characters_.touchHero(sender); }
  // The goals, moves, score and end of the level (level/flow/), and the layer's entry points to them.
  LevelFlow& flow() { return flow_; }
  const LevelFlow& flow() const { return flow_; }
  using LevelResult = LevelFlow::Result;
  void endLevel() { flow_.endLevel(); }
  void stopIfNoMoves() { flow_.stopIfNoMoves(); }

  // --- the lessons (level/lessons/), what they ask of the layer (level/LevelEditorLessons.cpp), and the
  // layer's entry points to them.
  LevelLessons& lessons() { return lessons_; }
  void createLessonLabels() { lessons_.createLessonLabels(); }
  void setLessonText(const char* key) { lessons_.setLessonText(key); }
  void showLessonText(const char* key) { lessons_.showLessonText(key); }
  void runLesson1() { lessons_.runLesson1(); }
  void runLesson2() { lessons_.runLesson2(); }
  void runLesson3(float delay, brickStruct* brick) { lessons_.runLesson3(delay, brick); }
  void dismissLesson() { lessons_.dismissLesson(); }
  bool lessonRefusesLift(int column) { return lessons_.lessonRefusesLift(column); }
  bool lessonRefusesDrop(int column) { return lessons_.lessonRefusesDrop(column); }
  void lessonGroupLanded() { lessons_.lessonGroupLanded(); }
  bool firstLessonRuns() const { return lessons_.firstLessonRuns(); }
  // --- the hint for a stuck player (level/hint/), and what it asks of the layer (level/LevelEditorHint.cpp)
  static constexpr float kHintDelay = LevelHint::kHintDelay;
  LevelHint& hint() { return hint_; }
  bool hintShown() const { return hint_.shown(); }
  // The goals still open, in the terms a move chooser values moves by.
  GoalsLeft openGoals() const { return flow_.openGoals(); }
  // Nothing in flight, lifted, breaking or moving: a player would look at the board now.
  bool boardSettled() const;
  // The idle clock runs: hints are on, play runs, and no lesson or window is up.
  bool hintMayCount() const;
  // --- the HUD (level/hud/), and what it asks of the layer (level/LevelEditorHud.cpp)
  // The refused travel's blinking nodes, as the board's tests look for them.
  static constexpr int kRefusalTag = LevelHud::kRefusalTag;
  LevelHud& hud() { return hud_; }
  // The continue offer without the coins: the coin counter shakes and the offer says why for a moment,
  // then shows `caption` again.
  void showNotEnoughCoins(const std::string& caption);

  // Dumps lines of the level's result and the saved progress (level/LevelEditorDevRun.cpp).
  std::vector<std::string> progressDumpLines() const;

  // Lifting, matching, gravity (board/Lift*.cpp, board/Match*.cpp, board/Gravity*.cpp)
  // The stage entry and the level opening call these three.
  void enableTouch();
  void disableTouch();
  void addOneRowTimer(float dt);

  // --- lifting and dropping (board/Lift*.cpp) ---
  bool touchBegan(eng::Touch* touch) override;
  void touchMoved(eng::Touch* touch) override;
  void touchEnded(eng::Touch* touch) override;
  void touchCancelled(eng::Touch* touch) override;
  // The column under a touch (may exceed 7 right of the board).
  int getTapIndex(const eng::Touch* touch) const;
  // The column of a node centred at x.
  int getBlockIndex(float x) const;
  // Plays "wrong.mp3" and answers false when a column on the way has no room for `count` bricks.
  bool checkTransitBetweenCols(int from, int to, int count);
  void fillTapBricksForIndex(int column);
  // True when the drop was refused.
  bool endTouchAnimation(eng::Touch* touch, bool withSound);
  void animationEnded(eng::Node* node);
  void destroyTapNode();
  void pullTapGroupDown(int column);
  void catchFlyingGroup(size_t flyingIndex);
  void moveTapGroupSideways(int from, int to);
  eng::ParticleSystemQuad* makeTrail(int kind);
  void joltColumn(int column);
  void fadeLandedGlows(eng::Node* groupNode, bool exploded, bool crackedColumn);
  // A drop that counts: the moves left go down; the last one finishes the level.
  void countMove(bool exploded) { flow_.countMove(exploded); }
  // The flying group over a column, or -1.
  int flyingGroupOverColumn(int column) const;
  // The node carrying a flying group (ids share tag values with effect sprites, so the kind is checked).
  eng::Node* flyingGroupNode(const tapStruct& tap) const;

  // --- matching and explosions (board/Match*.cpp) ---
  bool getexplode4(int row, int column, int kind, int& count);
  using eng::Node::cleanup;
  void cleanup(int row, int column, int kind);
  void startExplode(int row, int column, int kind, int depth, int& maxDepth, int wave);
  // The pictures of an explosion: each record reached gives up its sprite or ice and breaks after its delay.
  void applySpread(const BoardSpread& spread);
  void applyHit(const BoardHit& hit);
  // Special bricks whose explosion is still to come, which their counters still count.
  void countPendingBreak(int carriedKind, int delta);
  void lowerSpecialCount(SpecialCounter counter);
  // The delayed explosion of one brick; `kind` is the kind its exploding sprite carries.
  void explodeNow(eng::Sprite* explodingSprite, eng::Sprite* glow, int kind);
  void reorderBlocks();
  // The follow-up of an explosion wave: movers marked, holes closed, settling and the next cascade test.
  void followUpExplosion(int maxDepth);
  void checkCombo();
  void colorBurst(int colorIndex, eng::Vec2 at, eng::Node* parent, int zOrder);
  void shardPuff(eng::Sprite* sprite, bool white);
  void lightningFlash(eng::Vec2 at);
  void bombBlast(eng::Sprite* sprite);
  void flyFireball(int colorIndex, eng::Vec2 from);
  // Adds points and shows them in the score label.
  void addBoardScore(int points) { flow_.addBoardScore(points); }
  // A broken brick of goal colour 0..5 counts down its collect goal, if the level has one.
  void countGoalColor(int goalColor) { flow_.countGoalColor(goalColor); }
  // A boss-colour break takes one from the boss's health.
  void hitBoss() { flow_.hitBoss(); }

  // --- gravity and new rows (board/Gravity*.cpp) ---
  void addOneRow();
  void removeNoColor();
  void refreshBlockPosition(float delay);
  // Largest (records - 1) of a column holding a cracked brick and (records) of any other column.
  int rowHeight() const;
  void applyHeightRuleAfterLanding(bool exploded);
  void applyHeightRuleAfterCascade();
  void applyHeightRuleForNewRow(int heightBeforeRow);
  void pulsePlatformGlow(float fadeIn, float fadeOut);
  void lightPlatformGlow();
  // Keeps the column's bricks from `start` to the foot (and the groups flying over it) where they are on
  // screen.
  void holdColumnFrom(int column, size_t start);
  // The lifted group would not fit under its column any more.
  bool liftedGroupOverflows() const;
  // Loss by height: the platform lights up and play stops.
  void loseByOverflow();
  // End of lifting, matching, gravity

  // --- special bricks (board/FreezeMove.cpp, board/CrackCleanup.cpp, board/ClearRowsAfterOverflow.cpp) ---
  // The boss's ice throw, run for every counted move before the move counter goes down.
  void startFreezMove();
  // The unfrozen brick of a boss colour the boss throws at, or null when every one is frozen.
  brickStruct* chooseFreezeTarget();
  bool isBossColor(int colorIndex) const;
  // Effects of columns pinned by a crack leave their records, so that new rows can hold them in place.
  void checkCrack();
  // The second chance after an overflow: five rows go, the board slides back toward the top.
  void clearRowsAfterOverflow();
  void remove5RowBricks();
  // The burst of a brick sprite taken off the board, carrying its kind; no points, no goals.
  void explodeCrackNow(eng::Sprite* sprite, int kind);
  // End of special bricks

  // ===== scene nodes =====
  eng::SpriteBatch* partsBatch = nullptr;
  eng::LayerColor* backLayer = nullptr;
  // Carries the music fade; nothing pauses or stops it.
  eng::Node* musicFadeNode = nullptr;
  // Carries the per-frame step, which pausing the board leaves running.
  eng::Node* frameStepNode = nullptr;

  // ===== frame animations, kept for the life of the layer =====
  eng::RefPtr<eng::Animation> freezeAnimation;
  eng::RefPtr<eng::Animation> coinSpinAnimation;
  eng::RefPtr<eng::Animation> explosionAnimation;

  // Each kept animation with the frame names it is built from, in order. An animation skips a name
  // the atlases lack, so this table is what the built frames are checked against.
  struct AnimationRecipe {
    eng::RefPtr<eng::Animation> LevelEditor::*animation;
    std::vector<std::string> frameNames;
    float delay;
  };
  static std::vector<AnimationRecipe> animationRecipes();

  // ===== the level file's counters beyond the board =====
  int levelIndex = 0;
  int freezStep = 0, freezeCountdown = 0;
  int bossMaxColors = 0;
  int backgroundLevel = -1;
  bool crackLevel = false;
  int crackCount = 0;                       // cracked bricks read from the file (the crack goal's count)
  eng::Sprite* backgroundSprite = nullptr;  // also carries the scene's delayed calls; never paused

  // ===== moves, score and level end =====
  bool isBossLevel = false;

  // ===== pause, coins, lessons, windows =====
  bool paused = false;
  float hitSoundTimer = 0;
  // The scene left while its level waited for Play: the start comes again when it is back.
  bool startLeftBehind = false;

 protected:
  LevelEditor();
  ~LevelEditor() override;

 private:
  // --- construction (level/LevelEditorBuild.cpp) ---
  void build();
  void loadAtlases();
  void createBatches();
  void setBoardGeometry();
  void buildAnimations();
  void buildPanel();
  void buildCharacters();
  void buildBoardFrame();
  void buildLayers();

  // --- level opening steps (board/OpenLevel.cpp) ---
  void replaceBackground();
  void forgetGroupsAndEffects();
  void resetPlayFlags();
  void applyLevelFile(const LevelFile& file);
  void clearBoard();
  void buildColumns(const LevelFile& file);
  void addBrickSprite(brickStruct& brick, int column, int row);
  void drawBossColors();
  void drawCollectGoals(const LevelFile& file);
  void restartRowTimer();

  // What the characters may ask of the layer (level/LevelEditorCharacters.cpp); made before them.
  std::unique_ptr<CharacterStage> makeCharacterStage();
  std::unique_ptr<CharacterStage> characterStage_;
  LevelCharacters characters_;
  std::unique_ptr<HintStage> makeHintStage();
  std::unique_ptr<HintStage> hintStage_;
  LevelHint hint_;
  std::unique_ptr<LessonStage> makeLessonHost();
  std::unique_ptr<LessonStage> lessonHost_;
  LevelLessons lessons_;
  std::unique_ptr<HudStage> makeHudStage();
  std::unique_ptr<HudStage> hudStage_;
  LevelHud hud_;
  std::unique_ptr<FlowStage> makeFlowStage();
  std::unique_ptr<FlowStage> flowStage_;
  LevelFlow flow_;
  std::unique_ptr<WindowStage> makeWindowStage();
  std::unique_ptr<WindowStage> windowStage_;
  LevelWindow window_;

  static LevelEditor* m_sharedInstance;
  // The scene's holder; made after the notification centre so that it goes first at exit, while the shard
  // bursts still on the board can stop observing.
  static eng::RefPtr<eng::Scene>& sharedScene();
};
