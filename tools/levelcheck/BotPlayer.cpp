#include "BotPlayer.h"

#include <memory>

#include "LessonPlayer.h"
#include "LevelOutcome.h"
#include "board/MoveChooser.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "level/LevelEditor.h"
#include "shell/GameData.h"
#include "shell/General.h"

namespace levelcheck {
namespace {

constexpr float kStep = 1.0f / 30;
const eng::Size kWindow{640, 1136};

void startScene(const PlaySettings& settings, unsigned seed) {
  General::windowSize = kWindow;
  General::centerPoint = {kWindow.width / 2, kWindow.height / 2};
  eng::Director& director = eng::Director::instance();
  director.setFrameSize(kWindow);
  director.setDesignResolutionSize(kWindow, eng::ResolutionPolicy::ShowAll);
  std::vector<std::string> paths;
  if (!settings.levelDir.empty()) paths.push_back(settings.levelDir);
  paths.push_back(QV_ASSET_DIR);
  eng::Files::instance().setSearchPaths(paths);
  eng::Audio::instance().setBackend(std::make_unique<eng::NullAudioBackend>());
  GameData::bgMusicPlaying = false;
  eng::seedRandom(seed);
}

}  // namespace

GameResult playLevel(int level, unsigned seed, const PlaySettings& settings) {
  GameResult result;
  result.level = level;
  result.seed = seed;
  startScene(settings, seed);
  eng::Director& director = eng::Director::instance();
  eng::Scene* scene = LevelEditor::scene();
  LevelEditor& l = *LevelEditor::sharedInstance();
  director.runWithScene(scene);
  director.mainLoop(0);
  eng::Node* sender = eng::Node::create();
  sender->setTag(level - 1);
  l.openLevel(sender);
  if (l.levelIndex != level - 1 || l.columns[0].empty()) {
    result.cause = "no level";
    return result;
  }
  const MoveChooser chooser;
  // The start window, the first lesson and the brick lessons are played as a player would.
  LessonPlayer lessons(settings.thinkSeconds);
  double now = 0, settledSince = 0;
  bool wasSettled = false;
  int pendingDrop = -1;
  std::vector<Board> seen;
  int scoreAtLastLook = 0;
  while (now < settings.limitSeconds) {
    director.mainLoop(kStep);
    now += kStep;
    if (pendingDrop >= 0) {
      tapColumn(pendingDrop);  // the lifted run goes under its column one frame after the lift
      pendingDrop = -1;
      ++result.moves;
      continue;
    }
    const Outcome outcome = levelOutcome(l);
    if (outcome != Outcome::Open) {
      result.won = outcome == Outcome::Won;
      result.stars = result.won ? l.starsEarned : 0;
      if (!result.won) result.cause = lossCause(l);
      break;
    }
    if (lessons.step(l, now)) {
      wasSettled = false;
      continue;
    }
    // A lift the model thought possible but the drop turned into another lift: put it back.
    if (!l.tapBricks.empty() && l.flyingTaps.empty()) {
      tapColumn(l.tapColumn);
      continue;
    }
    const bool still = l.boardSettled();
    if (still && !wasSettled) settledSince = now;
    wasSettled = still;
    if (l.playStopped || l.paused || !still || now - settledSince < settings.thinkSeconds) continue;
    const Board board = l.boardValue();
    // Only the boards since the last break: a break changes the board for good.
    if (l.score != scoreAtLastLook) seen.clear();
    scoreAtLastLook = l.score;
    seen.push_back(board);
    std::optional<Move> move = chooser.choose(board, l.openGoals(), seen);
    if (!move) continue;
    tapColumn(move->from);
    pendingDrop = move->to;
    wasSettled = false;
  }
  result.moves += lessons.moves();
  result.seconds = now;
  if (!result.won && result.cause.empty()) result.cause = "time";
  return result;
}

}  // namespace levelcheck
