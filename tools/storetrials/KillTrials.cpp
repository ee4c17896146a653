/*
 * Runs the kill trials of single writes and supplies the fork, pipe and kill steps that the win
 * trials share. In each trial the parent closes its store, forks a child that reports over a pipe,
 * kills it, drains the pipe and reopens the same path to compare. Reports pass through takeReport
 * into a map of key states that outlives the trial, so a value acknowledged early is still checked
 * after later kills. An open store must not cross the fork: parent and child each open the path
 * themselves.
 */
#include "KillTrials.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "engine/Log.h"
#include "engine/Store.h"
#include "shell/ObjCCalls.h"
#include "shell/ProgressKeys.h"

namespace trials {

namespace {

namespace fs = std::filesystem;
using namespace shell::keys;

// What the parent knows of one key: the last value acknowledged and one that may be in flight.
struct KeyState {
  std::optional<int> acknowledged;
  std::optional<int> inFlight;
  bool raiseOnly = false;
  int highestSeen = INT32_MIN;
};

// Sends the line in one unbuffered write. A pipe takes a write this short whole or not at all, so
// a kill cannot leave half a line, and what was written stays readable after the child dies.
void report(int fd, char what, const std::string& key, int value) {
  const std::string line = std::string(1, what) + " " + key + " " + std::to_string(value) + "\n";
  (void)!::write(fd, line.data(), line.size());
}

// The child: writes progress until it is killed. Each write is announced ("W") before and acknowledged
// ("A") after its setter returned.
[[noreturn]] void playUntilKilled(const std::string& path, uint64_t seed, int fd) {
  eng::setLogSink([](const std::string&) {});
  eng::Store::instance().open(path);
  std::mt19937_64 random(seed);
  // Announced before the setter starts, acknowledged once it returned.
  auto announced = [fd](const std::string& key, int value, const auto& setter) {
    report(fd, 'W', key, value);
    setter();
    report(fd, 'A', key, value);
  };
  for (;;) {
    const int level = int(random() % 69);
    // Picks 4 and 5 both reach the last branch, so a third of the writes go to the two switches
    // and a sixth to each other kind.
    const int pick = int(random() % 6);
    if (pick == 0) {
      const int stars = int(random() % 4);
      announced(perLevel(kStarsPrefix, level), stars, [&] { ObjCCalls::setStarsForLevel(stars, level); });
    } else if (pick == 1) {
      const int score = int(random() % 100000);
      announced(perLevel(kScorePrefix, level), score, [&] { ObjCCalls::setScoreForLevel(score, level); });
    } else if (pick == 2) {
      // Capped, so once the last level is unlocked the same count is announced again instead of
      // one past the end.
      const int next = std::min(ObjCCalls::getLevelsCount() + 1, ObjCCalls::kLevelCount);
      announced(kLevelsCount, next, [&] { ObjCCalls::setLevelsCount(next); });
    } else if (pick == 3) {
      const int coins = int(random() % 500);
      announced(kCoinsCount, coins, [&] { ObjCCalls::setCoinsCount(coins); });
    } else {
      const bool on = random() % 2 == 0;
      const bool music = random() % 2 == 0;
      announced(music ? kMusicPlaying : kEffectsPlaying, on,
                [&] { music ? ObjCCalls::setMusicEnabled(on) : ObjCCalls::setEffectsEnabled(on); });
    }
  }
}

// rfind from position 0 can match only at the start, which makes these prefix tests.
bool raiseOnlyKey(const std::string& key) {
  return key.rfind(kStarsPrefix, 0) == 0 || key.rfind(kScorePrefix, 0) == 0 || key == kLevelsCount;
}

// Takes the child's reports into `keys`; true for an acknowledgement.
bool takeReport(const std::string& text, std::map<std::string, KeyState>& keys, long& acknowledged) {
  std::istringstream line(text);
  char what = 0;
  std::string key;
  int value = 0;
  if (!(line >> what >> key >> value)) return false;
  KeyState& state = keys[key];
  state.raiseOnly = raiseOnlyKey(key);
  // The child finishes one write before announcing the next, so a kill leaves at most one key with
  // a value in flight.
  if (what == 'W') state.inFlight = value;
  if (what != 'A') return false;
  // A raise-only setter that wrote nothing still acknowledges what is stored: at least the old value.
  if (!state.raiseOnly || !state.acknowledged || value > *state.acknowledged) state.acknowledged = value;
  state.inFlight.reset();
  ++acknowledged;
  return true;
}

// INT32_MIN stands for an absent key. It sorts below every other int, so the range checks in
// checkKey need no separate case for absence.
int storedInt(const std::string& key) {
  return eng::Store::instance().getIntegerForKey(key, INT32_MIN);
}

// Checks one key after a kill; returns what is wrong, or "".
std::string checkKey(const std::string& key, KeyState& state, TrialFigures& figures) {
  if (!state.acknowledged && !state.inFlight) return "";
  ++figures.valuesChecked;
  const int stored = storedInt(key);
  const std::string before = state.acknowledged ? std::to_string(*state.acknowledged) : "none";
  const bool isInFlight = state.inFlight && stored == *state.inFlight;
  std::string problem;
  // The stored value may lie anywhere from the acknowledged one up to the one in flight. With 2
  // acknowledged and 3 in flight, 2 and 3 pass; 1 is "lowered" if an earlier check saw 2,
  // otherwise "lost".
  if (state.raiseOnly) {
    const int floor = state.acknowledged.value_or(INT32_MIN);
    const int ceiling = std::max(floor, state.inFlight.value_or(INT32_MIN));
    if (stored < state.highestSeen) {
      ++figures.lowered;
      problem = "lowered";
    } else if (stored < floor || stored > std::max(ceiling, state.highestSeen)) {
      ++figures.lost;
      problem = "lost";
    }
    state.highestSeen = std::max(state.highestSeen, stored);
    // A write that landed without its acknowledgement becomes the new floor, so the next trial may
    // not fall back below it.
    state.acknowledged = std::max(floor, stored);
  } else {
    // Before its first acknowledged write a key may still be absent.
    const int previous = state.acknowledged.value_or(INT32_MIN);
    // A plain key may go up or down, so only two values pass: the last acknowledged and the one in
    // flight. With 300 acknowledged and 120 in flight, 200 is lost.
    if (stored != previous && !isInFlight) {
      ++figures.lost;
      problem = "lost";
    }
    // An absent key leaves the state alone, so one never written does not gain INT32_MIN as an
    // acknowledged value.
    if (stored != INT32_MIN) state.acknowledged = stored;
  }
  state.inFlight.reset();
  if (problem.empty()) return "";
  return key + " " + problem + ": stored " + std::to_string(stored) + ", acknowledged " + before;
}

// With the error code passed in, a folder that cannot be read yields no entries and the count
// stays 0.
long setAsideFiles(const std::string& folder) {
  long count = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos || name.find(".foreign-") != std::string::npos) ++count;
  }
  return count;
}

}  // namespace

std::string freshStoreFolder(const std::string& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  return folder + "/progress.db";
}

// The parent must close its copy of the write end: the pipe reports its end only when no writer is
// left, and followReporter's last loop waits for that. In the child, _exit keeps a returning
// callback from running on into the parent's trial loop.
Reporter startReporter(const std::function<void(int fd)>& child) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    child(pipeFds[1]);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  if (pid < 0) {
    ::close(pipeFds[0]);
    return {};
  }
  return {pid, pipeFds[0]};
}

void followReporter(const Reporter& child, std::chrono::microseconds life,
                    const std::function<bool(const std::string& line)>& onLine) {
  using Clock = std::chrono::steady_clock;
  std::string pending;
  bool acknowledged = false;
  // One read of what the child sent within `waitMs` (-1: until it sends or closes); false when nothing came.
  auto take = [&](int waitMs) {
    pollfd p{child.reports, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(child.reports, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending.append(buffer, size_t(n));
    // A read may end in the middle of a line; that tail stays in `pending` until a later read
    // brings its newline.
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
      if (onLine(pending.substr(0, end))) acknowledged = true;
    return true;
  };
  const auto firstBy = Clock::now() + std::chrono::seconds(5);
  // The life countdown starts only after this loop, so the time the child needs to open the store
  // is not taken from it.
  while (!acknowledged && Clock::now() < firstBy) {
    pollfd p{child.reports, POLLIN, 0};
    if (::poll(&p, 1, 50) > 0 && !take(0)) break;  // the child is gone
  }
  const auto deadline = Clock::now() + life;
  // Reading goes on during the child's life, so a full pipe does not stall its writes. The wait is
  // cut to whole milliseconds: with 0.4 ms left it is 0, and the loop polls without sleeping until
  // the deadline.
  for (auto now = Clock::now(); now < deadline; now = Clock::now())
    take(int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()));
  ::kill(child.pid, SIGKILL);
  ::waitpid(child.pid, nullptr, 0);
  // The child is dead and reaped by now, so waiting without limit ends once the pipe is empty.
  // Acknowledgements found here count like the earlier ones.
  while (take(-1)) {
  }
}

TrialFigures runKillTrials(const TrialSettings& settings) {
  TrialFigures figures;
  const std::string path = freshStoreFolder(settings.folder);
  std::mt19937_64 random(settings.seed);
  std::map<std::string, KeyState> keys;
  const auto start = std::chrono::steady_clock::now();
  for (int trial = 0; trial < settings.trials; ++trial) {
    eng::Store::instance().close();
    // Drawn before the fork, so one seed gives the same child seeds and lives on every run; where
    // the kill lands still depends on timing.
    const uint64_t childSeed = random();
    const Reporter child = startReporter([&](int fd) { playUntilKilled(path, childSeed, fd); });
    if (child.pid < 0) break;
    const auto life = std::chrono::microseconds(random() % (uint64_t(settings.longestLifeMs) * 1000 + 1));
    followReporter(child, life, [&](const std::string& line) {
      return takeReport(line, keys, figures.acknowledgedWrites);
    });
    ::close(child.reports);

    // Set up before the open, so that what the store logs while reopening is caught.
    eng::LogCapture log;
    eng::Store::instance().open(path);
    figures.movedAside += long(log.lines().size());
    for (auto& [key, state] : keys) {
      std::string problem = checkKey(key, state, figures);
      if (!problem.empty() && figures.firstProblem.empty())
        figures.firstProblem = "trial " + std::to_string(trial + 1) + ": " + problem;
    }
    if (!log.lines().empty() && figures.firstProblem.empty())
      figures.firstProblem = "trial " + std::to_string(trial + 1) + ": " + log.lines()[0];
    ++figures.trials;
  }
  eng::Store::instance().close();
  // Files are added to the log lines counted above, so one event can count twice; zero is the
  // figure that matters.
  figures.movedAside += setAsideFiles(settings.folder);
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return figures;
}

}  // namespace trials
