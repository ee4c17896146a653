/*
 * Runs an outside checker on a level file and turns the table of games it writes into a short
 * verdict. A start ends the check still running, removes the old table and spawns the program; the
 * per-frame poll notices its exit without blocking, reads the table and shows the figures. The
 * process id ties them together: above zero while a check runs, -1 otherwise. An empty checker
 * path makes a start do nothing.
 */
#include "LevelVerdict.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/Log.h"

extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;

// Enough games for a rough figure in a second or two.
constexpr const char* kSeeds = "10";
constexpr const char* kJobs = "2";

}  // namespace

std::optional<VerdictFigures> readVerdictGames(const std::string& csv) {
  std::istringstream lines(csv);
  VerdictFigures f;
  int starsWon = 0, moves = 0;
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    int level = 0, seed = 0, won = 0, stars = 0, used = 0;
    // Lines without five leading numbers are skipped and further columns ignored. The rows
    // 3,1,1,3,20 and 3,2,0,0,30 give 2 games, 1 win, 3 mean stars and 25 mean moves.
    if (std::sscanf(line.c_str(), "%d,%d,%d,%d,%d", &level, &seed, &won, &stars, &used) != 5) continue;
    ++f.games;
    moves += used;
    if (won) {
      ++f.wins;
      starsWon += stars;
    }
  }
  if (f.games == 0) return std::nullopt;
  f.meanStars = f.wins ? double(starsWon) / f.wins : 0;
  f.meanMoves = double(moves) / f.games;
  return f;
}

std::string verdictText(const VerdictFigures& f) {
  char text[160];
  // The percentage is cut, not rounded: 2 wins in 3 games show as 66%.
  std::snprintf(text, sizeof text, "Level check, %d games:\nwon %d%%\n%.1f stars, %.1f moves", f.games,
                f.games ? 100 * f.wins / f.games : 0, f.meanStars, f.meanMoves);
  return text;
}

std::string findLevelChecker() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  // For a program at build/app/game this tries build/tools/levelcheck/levelcheck first, then
  // build/app/levelcheck.
  for (const fs::path& candidate : {exe.parent_path().parent_path() / "tools" / "levelcheck" / "levelcheck",
                                    exe.parent_path() / "levelcheck"}) {
    if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

// The checker writes its games in a private folder, so nobody can put a link where it writes.
LevelVerdict::LevelVerdict(std::string checker) : checker_(std::move(checker)), folder_("verdict") {
  if (!checker_.empty() && folder_.path().empty()) {
    eng::logLine("Watch: no folder for the level checker's games (%s)", std::strerror(errno));
    checker_.clear();
  }
  gamesFile_ = folder_.path().empty() ? "" : folder_.path() + "/games.csv";
  if (checker_.empty()) {
    eng::logLine("Watch: no level checker beside the program; no verdicts");
    banner_.keep("No level checker beside the program:\nno verdicts.", false);
  }
}

LevelVerdict::~LevelVerdict() {
  stop();
}

void LevelVerdict::stop() {
  // Without this guard, kill with -1 would signal every process it may reach.
  if (child_ <= 0) return;
  kill(child_, SIGTERM);
  // Waits until the child is gone, so it leaves no zombie and cannot write the table after start
  // removes it.
  waitpid(child_, nullptr, 0);
  child_ = -1;
}

void LevelVerdict::start(int levelNumber, const std::string& levelDir) {
  if (checker_.empty()) return;
  stop();
  std::error_code ec;
  // Without this, a check that writes nothing would show the previous check's games as its own.
  fs::remove(gamesFile_, ec);
  // An argument vector and no shell: the folder's name is only ever a name.
  std::vector<std::string> args = {checker_,      "--levels", std::to_string(levelNumber),
                                   "--level-dir", levelDir,   "--seeds",
                                   kSeeds,        "--jobs",   kJobs,
                                   "--games",     gamesFile_};
  // These pointers reach into the strings of args, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, checker_.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed) {
    eng::logLine("Watch: the level checker cannot be started (%s)", std::strerror(failed));
    banner_.keep("The level checker cannot be started.", true);
    return;
  }
  child_ = pid;
  banner_.keep("Checker: playing the level...", false);
}

void LevelVerdict::poll() {
  banner_.update();
  if (child_ <= 0) return;
  int status = 0;
  // WNOHANG gives 0 while the checker still plays, so the frame goes on.
  if (waitpid(child_, &status, WNOHANG) != child_) return;
  child_ = -1;
  // A missing table reads as empty text, which yields no figures and ends in the no-game message.
  std::ifstream in(gamesFile_);
  std::ostringstream csv;
  csv << in.rdbuf();
  const std::optional<VerdictFigures> figures = readVerdictGames(csv.str());
  if (!figures) {
    eng::logLine("Watch: the level checker played no game (status %d)", status);
    banner_.keep("Checker: no game played.", true);
    return;
  }
  const std::string text = verdictText(*figures);
  std::string oneLine = text;
  for (char& c : oneLine)
    if (c == '\n') c = ' ';
  eng::logLine("Watch: %s", oneLine.c_str());
  banner_.keep(text, false);
}

}  // namespace app
