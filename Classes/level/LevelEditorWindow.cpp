// What the level window asks of the level layer (the level's state for its texts, play and pause of the
// board, the continue's payment and its board, the reload, the way out and the map's offer to connect),
// and the layer's steps that put the window in a state.
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "level/LevelEditor.h"
#include "level/flow/MapLink.h"
#include "level/window/LevelWindowTags.h"
#include "shell/Localization.h"
#include "shell/ObjCCalls.h"

namespace {

class LevelWindowStage final : public WindowStage {
 public:
  explicit LevelWindowStage(LevelEditor& level) : level_(level) {}
  eng::Node* carrier() const override { return level_.backgroundCarrier(); }
  void playTap() override { LevelEditor::playTapSound(); }
  int levelIndex() const override { return level_.levelIndex; }
  int savedStars() const override { return ObjCCalls::getLevelStars(level_.levelIndex); }
  std::string goalText() const override { return level_.levelGoalText(); }
  int score() const override { return level_.flow().score(); }
  int starsEarned() const override { return level_.flow().starsEarned(); }
  bool overflowed() const override { return level_.flow().overflowed(); }
  eng::Animation* coinSpin() const override { return level_.coinSpinAnimation.get(); }
  eng::CallFuncO* delayedEffect(const char* name) override { return level_.delayedEffect(name); }
  void restartEffectPitch() override { level_.playEffectAfterDelay(nullptr); }
  bool firstLessonRuns() const override { return level_.firstLessonRuns(); }
  bool playRuns() const override {
    const LevelFlow& flow = level_.flow();
    return !flow.levelFinished() && !flow.levelLost() && !flow.playStopped();
  }
  bool paused() const override { return level_.paused; }
  void pauseBoard() override {
    level_.paused = true;
    level_.pauseOrResumeActions(true);
  }
  void endPause() override { level_.paused = false; }
  void resumeGame() override { level_.resumeGame(); }
  void startPlay() override {
    level_.flow().setPlayStopped(false);
    level_.characters().restartBossIdle();
  }
  void showWaitingLesson() override {
    if (level_.lessons().step() == LevelLessons::kLessonWaiting) level_.runLesson2();
  }
  Continue continuePlay() override;
  void endLevel() override { level_.endLevel(); }
  void makeCurrentLevel(int index) override { level::mapLink().setCurrentLevel(index); }
  void loadLevel(int index) override {
    eng::Node* level = eng::Node::create();
    level->setTag(index);
    level_.openLevel(level);
    level_.pauseOrResumeActions(true);
  }
  void leaveForMap() override { level_.goToMainMenu(); }
  bool takeConnectionOffer() override;
  void fadeCoins(uint8_t opacity) override { level_.hud().fadeCoins(opacity); }

 private:
  LevelEditor& level_;
};

WindowStage::Continue LevelWindowStage::continuePlay() {
  LevelEditor& l = level_;
  LevelFlow& flow = l.flow();
  if (!flow.affordsContinue()) {
    eng::Audio::instance().playEffect("wrong.mp3");
    l.showNotEnoughCoins(Localization::getString(flow.overflowed() ? "ADD_LINES" : "ADD_MOVES"));
    return Continue::Refused;
  }
  l.addCoins(-level::kContinuePrice, true, false);
  LevelEditor::playTapSound();
  l.characters().stopGoodPersAnimation();
  l.hud().fadeCoins(0);

  const bool movesAdded = !flow.overflowed();
  if (!movesAdded) l.clearRowsAfterOverflow();
  flow.continuePlay(movesAdded);
  if (movesAdded) l.hud().showMoves();
  l.characters().restartBossIdle();

  // The last move filled a column: more moves cannot save it, the bricks have reached the line.
  if (movesAdded && l.board().rowHeight() >= l.board().columnCapacity()) {
    flow.loseByHeight();
    return Continue::Ends;
  }
  return Continue::Resumes;
}

// The first "next" after the first win, when the map would have shown its offer had the player gone back
// to it.
bool LevelWindowStage::takeConnectionOffer() {
  if (!level::mapLink().connectionOfferDue()) return false;
  ObjCCalls::setFbConnectWindowShown(true);
  return true;
}

}  // namespace

std::unique_ptr<WindowStage> LevelEditor::makeWindowStage() {
  return std::make_unique<LevelWindowStage>(*this);
}

void LevelEditor::startLevel() {
  createStartLevelWindow();
  flow_.forgetResult();
  characters_.stopGoodPersAnimation();
  characters_.stopBossAnimation();
  window_.showStart();
  if (firstLessonRuns()) {
    runLesson1();
    return;
  }
  if (eng::Director::instance().getRunningScene() == getScene()) {
    window_.open();
    window_.fadeDim(0, level::kDimOpacity);
  }
}

void LevelEditor::failLevel() {
  characters_.mournLoss();
  window_.showFailure();
  // The balance stands beside the price.
  hud_.fadeCoins(255);
}

void LevelEditor::completeLevel() {
  const float starsDone = window_.showCompletion();
  // The coins were saved with the win; the counter shows them now.
  hud_.showBalance();
  characters_.shownCharacter()->runAction(eng::Sequence::create(
      {eng::DelayTime::create(starsDone), eng::CallFunc::create([this] { stopIfNoMoves(); })}));
}
