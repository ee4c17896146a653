#pragma once
// The level scene's one layer. It keeps the scene's entry points by their names and owns its parts, each
// in a folder of its own with its state private, reaching the layer only through its stage interface:
// the board's pictures (level/board_view/), the level's flow of goals, score, end and win (level/flow/),
// the HUD (level/hud/), the level window (level/window/), the lessons (level/lessons/), the hero and the
// boss (level/characters/) and the stuck player's hint (level/hint/). The rules themselves are on Board
// (board/Board.h).
// Each method group names the .cpp that defines it.
#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Types.h"
#include "level/GoalText.h"
#include "level/board_view/BoardView.h"
#include "level/characters/LevelCharacters.h"
#include "level/flow/LevelFlow.h"
#include "level/hint/LevelHint.h"
#include "level/hud/LevelHud.h"
#include "level/lessons/LevelLessons.h"
#include "level/window/LevelWindow.h"

namespace eng {
class CallFuncO;
class LayerColor;
class Node;
class Scene;
class Sprite;
class SpriteBatch;
class Touch;
}  // namespace eng

struct LevelFile;

class LevelEditor : public eng::Layer {
 public:
  static constexpr int kColumns = BoardView::kColumns;
  static constexpr int kMaxGoals = LevelFlow::kMaxGoals;
  static constexpr float kColumnWidth = BoardView::kColumnWidth;
  static constexpr float kRowHeight = BoardView::kRowHeight;
  static constexpr float kBoardWidth = BoardView::kBoardWidth;

  // --- shared objects ---
  static LevelEditor* sharedInstance();
  // Builds the scene and the layer on the first call; both live for the rest of the run.
  static eng::Scene* scene();
  // Null until scene() was first called.
  static eng::Scene* getScene();
  // Test support: drops the scene and the layer so that the next scene() builds them afresh.
  static void releaseSharedScene();

  // --- level file (board_view/OpenLevel.cpp) ---
  // The level is the sender's tag, or the map's current level without a sender.
  void openLevel(eng::Node* sender);
  // Why the last openLevel could not use its level file ("not found", "is empty", "refused: ..."); empty
  // when it could.
  std::string levelFileError;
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
  // The level window is fully open and no button has acted since it opened.
  bool windowReady() const { return window_.ready(); }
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
  // --- the board's pictures (level/board_view/), what they ask of the layer (level/LevelEditorBoard.cpp),
  // and the layer's entry points to them
  BoardView& board() { return board_; }
  const BoardView& board() const { return board_; }
  bool touchBegan(eng::Touch* touch) override {
    hint_.stop();
    return board_.touchBegan(touch);
  }
  void touchMoved(eng::Touch* touch) override { board_.touchMoved(touch); }
  void touchEnded(eng::Touch* touch) override { board_.touchEnded(touch); }
  void touchCancelled(eng::Touch*) override {}
  void logCurrentBlocks() const { board_.logCurrentBlocks(); }
  std::vector<std::string> currentBlocksLines() const { return board_.currentBlocksLines(); }
  int tallestColumnHeight() const { return board_.tallestColumnHeight(); }
  eng::Vec2 cellPosition(int column, int row) const { return board_.cellPosition(column, row); }
  static std::string brickFrameName(int kind, int crackPicture) {
    return BoardView::brickFrameName(kind, crackPicture);
  }
  static std::string glowFrameName(int kind, int crackPicture) {
    return BoardView::glowFrameName(kind, crackPicture);
  }
  Board boardValue() const { return board_.boardValue(); }
  void validateBoard(bool holesClosed) const { board_.validateBoard(holesClosed); }
  void destroyTapNode() { board_.destroyTapNode(); }
  eng::Node* flyingGroupNode(const tapStruct& tap) const { return board_.flyingGroupNode(tap); }
  void colorBurst(int colorIndex, eng::Vec2 at, eng::Node* parent, int zOrder) {
    board_.colorBurst(colorIndex, at, parent, zOrder);
  }
  void clearRowsAfterOverflow() { board_.clearRowsAfterOverflow(); }
  // --- the HUD (level/hud/), and what it asks of the layer (level/LevelEditorHud.cpp)
  // The refused travel's blinking nodes, as the board's tests look for them.
  static constexpr int kRefusalTag = LevelHud::kRefusalTag;
  LevelHud& hud() { return hud_; }
  // The continue offer without the coins: the coin counter shakes and the offer says why for a moment,
  // then shows `caption` again.
  void showNotEnoughCoins(const std::string& caption);

  // Dumps lines of the level's result and the saved progress (level/LevelEditorDevRun.cpp).
  std::vector<std::string> progressDumpLines() const;

  // The layer's touches on and off (level/LevelEditorBoard.cpp), and the flow's counters the board's
  // breaks and drops count on.
  void enableTouch();
  void disableTouch();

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

  bool isBossLevel = false;

  // ===== pause and sound =====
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

  // --- level opening steps (board_view/OpenLevel.cpp) ---
  void replaceBackground();
  void forgetGroupsAndEffects();
  void resetPlayFlags();
  void applyLevelFile(const LevelFile& file);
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
  // What the board's pictures ask of the layer (level/LevelEditorBoard.cpp); made before them.
  std::unique_ptr<BoardStage> makeBoardStage();
  std::unique_ptr<BoardStage> boardStage_;
  BoardView board_;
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
