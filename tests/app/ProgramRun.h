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

// Runs the built quorvex with `args`, its stdout into `out` and its stderr into `err` (one file when they are
// the same). Returns the exit status, 128 + the signal when it was killed, -1 when it could not start.
inline int runQuorvex(std::vector<std::string> args, const std::filesystem::path& out,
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
  int status = -1;
  if (posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environ) == 0) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  posix_spawn_file_actions_destroy(&files);
  return status;
}

}  // namespace apptest
