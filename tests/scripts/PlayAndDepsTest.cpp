// ./play and tools/deps.sh, run by bash from a copy of the repository's scripts with apt-get, dpkg-query,
// sudo and cmake replaced by stand-ins that log their arguments.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeScript(const fs::path& p, const std::string& body) {
  // The temporary stream closes at the end of this statement, so the script is complete before it
  // is made executable. Without the execute bit the PATH lookup would pass it over.
  std::ofstream(p) << "#!/usr/bin/env bash\n" << body;
  fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
}

// What one run left behind: exit status, both output streams and the text of the call log. A
// status of -1 means the shell did not exit normally.
struct ScriptRun {
  int status = -1;
  std::string out, err, calls;
  // The logged calls that start with `prefix`, one a line.
  std::vector<std::string> callsOf(const std::string& prefix) const {
    std::vector<std::string> found;
    std::istringstream lines(calls);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
  }
};

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time in separate folders. A
    // parameterized test's name contains a slash, so root_ can be two levels deep and needs
    // create_directories.
    root_ = fs::temp_directory_path() / ("qv-scripts-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "tools");
    fs::create_directories(root_ / "bin");
    fs::copy_file(QV_SOURCE_DIR "/play", root_ / "play");
    fs::copy_file(QV_SOURCE_DIR "/tools/deps.sh", root_ / "tools" / "deps.sh");
    const std::string log = (root_ / "calls.txt").string();
    // Every package is installed but the one named by FAKE_MISSING.
    writeScript(root_ / "bin" / "dpkg-query",
                "for p; do :; done\n[ \"$p\" = \"${FAKE_MISSING:-}\" ] || printf 'install ok installed'\n");
    // The first FAKE_LOCKED calls find the lock held; FAKE_BROKEN fails every call another way.
    writeScript(root_ / "bin" / "apt-get",
                "echo \"apt-get $*\" >> " + log +
                    "\n"
                    "n=$(grep -c '^apt-get' " +
                    log +
                    ")\n"
                    "if [ \"$n\" -le \"${FAKE_LOCKED:-0}\" ]; then\n"
                    "  echo 'E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 "
                    "(apt-get)' >&2\n"
                    "  exit 100\nfi\n"
                    "if [ -n \"${FAKE_BROKEN:-}\" ]; then echo 'E: Failed to fetch' >&2; exit 100; fi\n");
    writeScript(root_ / "bin" / "sudo", "exec \"$@\"\n");
    // The build leaves a game that logs how it was started.
    writeScript(root_ / "bin" / "cmake",
                "echo \"cmake $*\" >> " + log +
                    "\n"
                    "mkdir -p build/release/app\n"
                    "printf '#!/usr/bin/env bash\\necho \"game $*\" >> " +
                    log + "\\n' > build/release/app/quorvex\nchmod +x build/release/app/quorvex\n");
  }
  void TearDown() override { fs::remove_all(root_); }

  ScriptRun run(const std::string& env, const std::string& command) {
    const fs::path out = root_ / "out.txt", err = root_ / "err.txt";
    const std::string line = "cd '" + root_.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY PATH='" +
                             (root_ / "bin").string() + ":/usr/bin:/bin' " + env + " bash -c '" + command +
                             "' > '" + out.string() + "' 2> '" + err.string() + "'";
    ScriptRun r;
    const int raw = std::system(line.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    // The log is not cleared between runs, so a second run in one test would also see the first
    // one's calls.
    r.calls = slurp(root_ / "calls.txt");
    return r;
  }

  fs::path root_;
};

TEST_F(ScriptTest, PlayBuildsOnlyTheGameAndPlaysHeadlessWithoutADisplay) {
  ScriptRun r = run("", "./play");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.calls.find("apt-get"), std::string::npos) << "nothing is missing";
  EXPECT_NE(r.calls.find("cmake --preset release\n"), std::string::npos) << r.calls;
  const std::vector<std::string> builds = r.callsOf("cmake --build");
  ASSERT_EQ(builds.size(), 1u) << r.calls;
  EXPECT_NE(builds[0].find("--target quorvex"), std::string::npos) << builds[0];
  EXPECT_NE(r.calls.find("game --headless --seconds 6 --screenshot"), std::string::npos) << r.calls;
}

// One lock situation. status is compared only as zero or nonzero, and an aptCalls of 0 turns the
// count check off, for a case whose number of tries depends on timing. name becomes the test's
// suffix.
struct LockCase {
  const char* name;
  const char* env;
  int status;
  int aptCalls;
  const char* says;  // in stderr; empty: nothing in particular
};

class PackageLockTest : public ScriptTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(PackageLockTest, InstallWaitsForTheLockForAWhileThenSaysWhy) {
  const LockCase& c = GetParam();
  ScriptRun r = run(std::string("FAKE_MISSING=clang-format QV_APT_LOCK_POLL=0.05 ") + c.env,
                    "set -euo pipefail; source tools/deps.sh; qv_install_packages");
  EXPECT_EQ(r.status == 0, c.status == 0) << r.err;
  const std::vector<std::string> aptCalls = r.callsOf("apt-get");
  for (const std::string& call : aptCalls)
    EXPECT_NE(call.find("-o DPkg::Lock::Timeout="), std::string::npos) << call;
  if (c.aptCalls > 0) {
    EXPECT_EQ(aptCalls.size(), size_t(c.aptCalls)) << r.calls;
  }
  EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  if (c.status == 0) {
    EXPECT_NE(r.calls.find("install -y -qq --no-install-recommends clang-format"), std::string::npos);
  }
}

// Success takes two apt-get calls, so three locked ones make 3 + 2 = 5. The other failure is not
// retried and ends at the first call. The 100000 keeps the lock held for the whole one-second
// timeout.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageLockTest,
    ::testing::Values(LockCase{"Free", "", 0, 2, ""},
                      LockCase{"HeldAWhile", "FAKE_LOCKED=3", 0, 5,
                               "Waiting up to 600 s for another program"},
                      LockCase{"HeldTooLong", "FAKE_LOCKED=100000 QV_APT_LOCK_TIMEOUT=1", 1, 0,
                               "still holds the package lock after 1 s; try again once it has finished."},
                      LockCase{"OtherFailure", "FAKE_BROKEN=1", 1, 1, "E: Failed to fetch"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
