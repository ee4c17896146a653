/*
 * Plays each job in a forked child, which sends its result back through a pipe as one line of
 * text. runJobs keeps up to `workers` children going, waits for whichever ends first and stores
 * its result under the job's index, so results keep the order of the jobs. A child that leaves no
 * readable line yields a result with the cause "crashed".
 */
#include "Runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace levelcheck {
namespace {

struct Running {
  size_t job;
  int readEnd;
};

// The child's one line: "won stars moves seconds peak shape goals cause".
std::string encode(const GameResult& r) {
  std::ostringstream out;
  out << r.won << ' ' << r.stars << ' ' << r.moves << ' ' << r.seconds << ' ' << r.peakHeight << ' '
      << (r.shape.empty() ? "-" : r.shape) << ' ' << (r.goals.empty() ? "-" : r.goals) << ' '
      << (r.cause.empty() ? "-" : r.cause) << '\n';
  return out.str();
}

// Level, seed and pace come from the job, so even a crashed game is counted in the right place.
GameResult decode(const std::string& text, const Job& job) {
  GameResult r;
  r.level = job.level;
  r.seed = job.seed;
  r.think = job.think;
  std::istringstream in(text);
  std::string cause;
  if (!(in >> r.won >> r.stars >> r.moves >> r.seconds >> r.peakHeight >> r.shape >> r.goals)) {
    r.cause = "crashed";
    return r;
  }
  // The cause goes last and is read to the line's end because it may hold a space, as "no moves"
  // does; shape and goals must not.
  std::getline(in >> std::ws, cause);
  r.cause = cause == "-" ? "" : cause;
  return r;
}

// `settings` is a copy, so the pace and recording file set here stay with this job.
pid_t start(const Job& job, PlaySettings settings, const std::string& recordDir, int& readEnd) {
  settings.thinkSeconds = job.think;
  if (!recordDir.empty()) settings.recordFile = recordDir + "/" + recordingName(job);
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // The game's debug lines would bury the progress line.
    int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, 2);
    const std::string line = encode(playLevel(job.level, job.seed, settings));
    ssize_t written = write(fds[1], line.data(), line.size());
    // _exit skips the exit handlers and stdio buffers inherited from the parent, whose pending
    // output would otherwise appear twice.
    _exit(written == ssize_t(line.size()) ? 0 : 1);
  }
  // With this end still open in the parent, readAll would never see the end of the pipe.
  close(fds[1]);
  readEnd = fds[0];
  return pid;
}

std::string readAll(int fd) {
  std::string text;
  char buf[256];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
  close(fd);
  return text;
}

}  // namespace

std::string recordingName(const Job& job) {
  char name[64];
  std::snprintf(name, sizeof name, "level_%03d_seed_%u_think_%g.rec", job.level, job.seed, job.think);
  return name;
}

std::vector<GameResult> runJobs(const std::vector<Job>& jobs, const PlaySettings& settings,
                                const std::string& recordDir, int workers, bool showProgress) {
  std::vector<GameResult> results(jobs.size());
  std::map<pid_t, Running> running;
  size_t next = 0, done = 0;
  while (done < jobs.size()) {
    // `workers` must be at least 1, or no job would ever start and the outer loop would not end.
    while (next < jobs.size() && int(running.size()) < workers) {
      int readEnd = -1;
      pid_t pid = start(jobs[next], settings, recordDir, readEnd);
      if (pid < 0) {
        results[next] = decode("", jobs[next]);
        ++done;
      } else {
        running[pid] = {next, readEnd};
      }
      ++next;
    }
    // Reached when none of the starts succeeded; there is no child to wait for.
    if (running.empty()) continue;
    int status = 0;
    pid_t pid = wait(&status);
    auto it = running.find(pid);
    if (it == running.end()) continue;
    // The child's line is short, so it sits whole in the pipe by the time the child has ended.
    results[it->second.job] = decode(readAll(it->second.readEnd), jobs[it->second.job]);
    running.erase(it);
    ++done;
    if (showProgress && (done % 50 == 0 || done == jobs.size())) {
      std::fprintf(stderr, "\rlevelcheck: %zu/%zu games played", done, jobs.size());
      std::fflush(stderr);
    }
  }
  if (showProgress) std::fprintf(stderr, "\n");
  return results;
}

}  // namespace levelcheck
