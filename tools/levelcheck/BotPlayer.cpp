/*
 * Plays one level from opening to result by stepping the real game scene and answering with column
 * taps. The engine's size, search paths, silent audio and random seed are set before the scene is
 * created. Each pass of the loop then advances the game by one fixed step and handles the first
 * thing that applies: a drop still owed, a finished game, a lesson or window, a run left hanging.
 * Only when none of these applies and the board has rested for the think time is the move chooser
 * asked. A move takes two passes, one for the lift and one for the drop.
 */
#include "BotPlayer.h"

#include <memory>

#include "LessonPlayer.h"
#include "LevelOutcome.h"
#include "Taps.h"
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

// Time advances by this step and not by the wall clock, so the default limit of 600 seconds is
// about 18,000 passes however fast the machine runs.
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

std::string shapeOf(const LevelEditor& l) {
  std::string text;
  for (const auto& column : l.board().columns())
    text += (text.empty() ? "" : ",") + std::to_string(column.size());
  return text;
}

// Sums up the goals as sizes. Colour counts below zero add nothing, and cracked bricks are counted
// on the board as it stands, so this has to be called before the first move.
std::string goalsText(const LevelEditor& l) {
  int collect = 0, cracked = 0;
  for (int j = 0; j < l.flow().collectCount() && j < LevelEditor::kMaxGoals; ++j)
    collect +=
        std::max(0, l.flow().curCertainColors()[size_t(l.flow().levelCertainColors()[size_t(j)].color)]);
  for (const auto& column : l.board().columns())
    for (const auto& b : column) cracked += b->kind == BrickKind::kCracked;
  return std::to_string(l.flow().maxScore()) + "/" + std::to_string(collect) + "/" +
         std::to_string(l.flow().bossMaxHealth()) + "/" + std::to_string(cracked) + "/" +
         std::to_string(l.flow().maxStep());
}

int tallest(const LevelEditor& l) {
  size_t most = 0;
  for (const auto& column : l.board().columns()) most = std::max(most, column.size());
  return int(most);
}

}  // namespace

GameResult playLevel(int level, unsigned seed, const PlaySettings& settings) {
  GameResult result;
  result.level = level;
  result.seed = seed;
  result.think = settings.thinkSeconds;
  startScene(settings, seed);
  eng::Director& director = eng::Director::instance();
  eng::Scene* scene = LevelEditor::scene();
  LevelEditor& l = *LevelEditor::sharedInstance();
  director.runWithScene(scene);
  director.mainLoop(0);
  eng::Node* sender = eng::Node::create();
  // The level travels as the sender's tag, counted from 0: level 1 is tag 0. The check after
  // opening compares the same index and also rejects a board whose first column is empty.
  sender->setTag(level - 1);
  l.openLevel(sender);
  if (l.levelIndex != level - 1 || l.board().columns()[0].empty()) {
    result.cause = "no level";
    return result;
  }
  result.shape = shapeOf(l);
  result.goals = goalsText(l);
  Taps taps;
  if (!settings.recordFile.empty() && !taps.record(settings.recordFile, seed, level, kStep)) {
    result.cause = "no recording";
    return result;
  }
  const MoveChooser chooser;
  // The start window, the first lesson and the brick lessons are played as a player would.
  LessonPlayer lessons(settings.thinkSeconds);
  double now = 0, settledSince = 0;
  bool wasSettled = false;
  // -1 means that no drop is owed.
  int pendingDrop = -1;
  std::vector<Board> seen;
  int scoreAtLastLook = 0;
  while (now < settings.limitSeconds) {
    director.mainLoop(kStep);
    now += kStep;
    taps.setTime(now);
    result.peakHeight = std::max(result.peakHeight, tallest(l));
    if (pendingDrop >= 0) {
      taps.column(pendingDrop);  // the lifted run goes under its column one frame after the lift
      pendingDrop = -1;
      continue;
    }
    const Outcome outcome = levelOutcome(l);
    // This comes before lessons and moves, so no tap is sent into a finished game. Stars are read
    // only for a win and a cause only for a loss.
    if (outcome != Outcome::Open) {
      result.won = outcome == Outcome::Won;
      result.stars = result.won ? l.flow().starsEarned() : 0;
      if (!result.won) result.cause = lossCause(l);
      break;
    }
    if (lessons.step(l, now, taps)) {
      // Clearing this makes the think time start afresh once the lesson lets go of the board.
      wasSettled = false;
      continue;
    }
    // A lift the model thought possible but the drop turned into another lift: put it back.
    if (!l.board().tapBricks().empty() && l.board().flyingTaps().empty()) {
      taps.column(l.board().tapColumn());
      continue;
    }
    const bool still = l.boardSettled();
    // The clock starts only on the change from moving to still. Restarting it on each still frame
    // would keep the think time from ever running out.
    if (still && !wasSettled) settledSince = now;
    wasSettled = still;
    if (l.flow().playStopped() || l.paused || !still || now - settledSince < settings.thinkSeconds) continue;
    const Board board = l.boardValue();
    // Only the boards since the last break: a break changes the board for good.
    if (l.flow().score() != scoreAtLastLook) seen.clear();
    scoreAtLastLook = l.flow().score();
    // The current board is added before choosing, so the chooser finds it as the last entry of the
    // list.
    seen.push_back(board);
    std::optional<Move> move = chooser.choose(board, l.openGoals(), seen);
    // The board still counts as settled here, so the chooser is asked again on the next pass.
    if (!move) continue;
    taps.column(move->from);
    pendingDrop = move->to;
    wasSettled = false;
  }
  result.moves = l.flow().movesPlayed();
  result.seconds = now;
  // A second more, so that a replay ends with the level's end well behind it.
  taps.finish(now + 1);
  // A game that runs into the time limit leaves the loop with neither a win nor a cause, and gets
  // its cause here.
  if (!result.won && result.cause.empty()) result.cause = "time";
  return result;
}

}  // namespace levelcheck
