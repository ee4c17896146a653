#pragma once
// Kill trials of the progress store. Each trial forks a child that writes progress through ObjCCalls, as
// the game does (stars and best scores raised, levels unlocked, coins, the two switches), and reports
// each write before it starts and after its setter returned. The parent kills it with SIGKILL at a random
// moment, reopens the store and checks every key against what the child had acknowledged.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace trials {

struct TrialSettings {
  int trials = 30;
  std::string folder;  // the store lives here; made empty first
  uint64_t seed = 1;
  int longestLifeMs = 40;  // a child is killed 0..this many ms after its first acknowledged write
};

struct TrialFigures {
  int trials = 0;
  long acknowledgedWrites = 0;
  long valuesChecked = 0;
  long lost = 0;        // an acknowledged value missing (or replaced by one never written)
  long lowered = 0;     // a raise-only value below one seen before
  long movedAside = 0;  // files the store set aside, or lines it logged on reopening
  double seconds = 0;
  std::string firstProblem;
};

TrialFigures runKillTrials(const TrialSettings& settings);

// Shared by the kinds of trial: the store's folder made empty (its store's path returned), and a child
// forked to run `child` with the write end of a pipe it reports on (`child` never returns). A pid of -1
// when the child could not start.
std::string freshStoreFolder(const std::string& folder);
struct Reporter {
  pid_t pid = -1;
  int reports = -1;
};
Reporter startReporter(const std::function<void(int fd)>& child);
// Hands each line the child reports to `onLine` (true for a line that acknowledges a write) until the child
// is killed, `life` after its first acknowledgement (so the kill falls among the writes however slowly a
// busy machine opens the store; a child that acknowledges nothing within a few seconds is killed anyway),
// then the lines left in the pipe.
void followReporter(const Reporter& child, std::chrono::microseconds life,
                    const std::function<bool(const std::string& line)>& onLine);

}  // namespace trials
