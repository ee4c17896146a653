#pragma once
// The real program run as a child process, the way a player's machine starts it, with its output in files.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace apptest {

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the built quorvex with `args`, its stdout into `out` and its stderr into `err` (one file when they
// are the same). Returns the child's pid, or -1 when it could not start.
inline pid_t spawnQuorvex(std::vector<std::string> args, const std::filesystem::path& out,
                          const std::filesystem::path& err) {
  const std::string binary = QV_BINARY_DIR "/app/quorvex";
  args.insert(args.begin(), binary);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (err == out)
    posix_spawn_file_actions_adddup2(&files, 1, 2);
  else
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // No sound card on a build machine: OpenAL Soft's null device, and no window either.
  setenv("ALSOFT_DRIVERS", "null", 1);
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&files);
  return started ? pid : -1;
}

// The exit status of a started child, 128 + the signal when it was killed.
inline int waitForQuorvex(pid_t pid) {
  int wstatus = 0;
  if (pid <= 0 || waitpid(pid, &wstatus, 0) != pid) return -1;
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

// Runs quorvex to its end; the exit status, or -1 when it could not start.
inline int runQuorvex(std::vector<std::string> args, const std::filesystem::path& out,
                      const std::filesystem::path& err) {
  return waitForQuorvex(spawnQuorvex(std::move(args), out, err));
}

}  // namespace apptest
