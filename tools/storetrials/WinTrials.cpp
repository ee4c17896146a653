/*
 * Checks that a win is saved as a whole, by comparing full snapshots of the progress instead of
 * single keys. Each trial reads a snapshot, lets a forked child win levels until it is killed, and
 * replays the acknowledged wins on the snapshot with afterWin. The reopened store must equal that
 * result, or that result plus the win in flight. The baseline is read again for each trial, so one
 * bad trial does not make the following ones fail. Forking, killing and draining come from
 * KillTrials.
 */
#include "WinTrials.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "engine/Log.h"
#include "engine/Store.h"
#include "shell/LevelProgress.h"
#include "shell/ObjCCalls.h"
#include "shell/ProgressKeys.h"

namespace trials {

namespace {

using namespace shell::keys;
using Progress = std::map<std::string, int>;

struct Win {
  int index = 0, stars = 0, score = 0, coins = 0;
};

// Every key a win can write, as stored (defaults for absent ones).
Progress storedProgress() {
  const eng::Store& store = eng::Store::instance();
  Progress p;
  for (int i = 0; i < ObjCCalls::kLevelCount; ++i) {
    p[perLevel(kStarsPrefix, i)] = store.getIntegerForKey(perLevel(kStarsPrefix, i), kDefaultStars);
    p[perLevel(kScorePrefix, i)] = store.getIntegerForKey(perLevel(kScorePrefix, i), kDefaultScore);
  }
  p[kLevelsCount] = store.getIntegerForKey(kLevelsCount, kDefaultLevelsCount);
  p[kLastLevel] = store.getIntegerForKey(kLastLevel, kDefaultLastLevel);
  p[kCoinsCount] = store.getIntegerForKey(kCoinsCount, kDefaultCoins);
  return p;
}

// The progress after `win`, by the raise-only rules, worked out here on their own.
Progress afterWin(Progress p, const Win& win) {
  int& stars = p[perLevel(kStarsPrefix, win.index)];
  int& best = p[perLevel(kScorePrefix, win.index)];
  // Must come before the stars are raised: a negative star count lets any score in, and the next
  // line would hide it.
  if (stars < 0 || win.score > best) best = win.score;
  stars = std::max(stars, win.stars);
  const int count = p[kLevelsCount];
  // Only a win on the newest level unlocks another. With a count of 5, winning index 4 makes the
  // count 6 and the last level 5, the index just unlocked.
  if (win.index + 1 == count && count < ObjCCalls::kLevelCount) {
    p[kLevelsCount] = count + 1;
    p[kLastLevel] = count;
  }
  p[kCoinsCount] = std::max(0, p[kCoinsCount] + win.coins);
  return p;
}

std::string firstDifference(const Progress& stored, const Progress& expected) {
  for (const auto& [key, value] : expected)
    if (stored.at(key) != value)
      return key + " is " + std::to_string(stored.at(key)) + ", not " + std::to_string(value);
  return "";
}

// The child: wins levels, mostly the frontier, until it is killed; "W index stars score coins" before each
// win and "A" once it is saved.
[[noreturn]] void winUntilKilled(const std::string& path, uint64_t seed, int fd) {
  eng::setLogSink([](const std::string&) {});
  eng::Store::instance().open(path);
  std::mt19937_64 random(seed);
  for (;;) {
    const int count = ObjCCalls::getLevelsCount();
    Win win;
    // Two draws in three take the newest level, so most wins also move the count and the last
    // level; the rest fall anywhere in 0..count-1.
    win.index = random() % 3 != 0 ? count - 1 : int(random() % uint64_t(count));
    win.stars = int(random() % 4);
    win.score = int(random() % 100000);
    win.coins = shell::coinsForStars(win.stars);
    std::ostringstream line;
    line << "W " << win.index << ' ' << win.stars << ' ' << win.score << ' ' << win.coins << "\n";
    (void)!::write(fd, line.str().data(), line.str().size());
    shell::saveWonLevel(win.index, win.stars, win.score, win.coins);
    (void)!::write(fd, "A\n", 2);
  }
}

// What the parent learns of the child: the wins acknowledged, and the one in flight when it was killed.
struct Followed {
  std::vector<Win> acknowledged;
  std::optional<Win> inFlight;
};

// Reads the child's reports, kills it `life` after its first acknowledged win, then drains the pipe.
Followed followChild(const Reporter& child, std::chrono::microseconds life) {
  Followed f;
  followReporter(child, life, [&](const std::string& text) {
    std::istringstream line(text);
    char what = 0;
    line >> what;
    Win win;
    if (what == 'W' && line >> win.index >> win.stars >> win.score >> win.coins) f.inFlight = win;
    // "A" carries no figures and refers to the win announced just before it, so without one it is
    // ignored.
    if (what != 'A' || !f.inFlight) return false;
    f.acknowledged.push_back(*f.inFlight);
    f.inFlight.reset();
    return true;
  });
  return f;
}

}  // namespace

WinFigures runWinKillTrials(const TrialSettings& settings) {
  WinFigures figures;
  const std::string path = freshStoreFolder(settings.folder);
  std::mt19937_64 random(settings.seed);
  const auto start = std::chrono::steady_clock::now();
  for (int trial = 0; trial < settings.trials; ++trial) {
    eng::Store::instance().open(path);
    Progress expected = storedProgress();
    // Closed before the fork, so the child opens the store for itself.
    eng::Store::instance().close();
    const uint64_t childSeed = random();
    const Reporter child = startReporter([&](int fd) { winUntilKilled(path, childSeed, fd); });
    if (child.pid < 0) break;
    const auto life = std::chrono::microseconds(random() % (uint64_t(settings.longestLifeMs) * 1000 + 1));
    const Followed followed = followChild(child, life);
    ::close(child.reports);

    // Replayed in the order reported, because coins add up and each unlock depends on the count
    // left by the win before.
    for (const Win& win : followed.acknowledged) expected = afterWin(expected, win);
    figures.acknowledgedWins += long(followed.acknowledged.size());
    eng::Store::instance().open(path);
    const Progress stored = storedProgress();
    eng::Store::instance().close();
    if (followed.inFlight) ++figures.inFlightKills;
    const bool before = stored == expected;
    // A win fully saved but killed before its "A" matches here. If its stars were stored and its
    // coins were not, neither comparison holds and the trial counts as partly saved.
    const bool whole = followed.inFlight && stored == afterWin(expected, *followed.inFlight);
    if (!before && !whole) {
      ++figures.partlySaved;
      // The difference is told against the state before the win in flight, so the key named may be
      // one that this win did write.
      if (figures.firstProblem.empty())
        figures.firstProblem =
            "trial " + std::to_string(trial + 1) + ": " + firstDifference(stored, expected);
    }
    ++figures.trials;
  }
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return figures;
}

}  // namespace trials
