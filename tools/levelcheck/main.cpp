// levelcheck: plays levels with the bot and reports how they fare at a person's pace.
//   levelcheck [--levels 1,5,10-12] [--seeds N] [--first-seed N] [--jobs N] [--think S | --paces S,S,..]
//              [--level-dir DIR]
//   levelcheck --all [--out DIR]   all 69 levels on the unseen seeds 21-60 at 0.5, 1 and 2 s a move;
//                                  writes levelcheck.md, levelcheck.csv and levelcheck.png
//   --games FILE                   also writes every game (level, seed, result, moves, ...) as CSV
//   --record-dir DIR               also writes every game as a recording `quorvex --replay` plays
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Report.h"
#include "Runner.h"

namespace {

using namespace levelcheck;

// The cores this process may run on (taskset or a container may allow fewer than the machine has).
int usableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  // Used when the affinity mask cannot be read; it counts the cores online in the machine.
  return int(sysconf(_SC_NPROCESSORS_ONLN));
}

// The seeds the move limits are fitted on are 1-20; a full run reports on seeds nobody tuned for.
constexpr int kFirstUnseenSeed = 21, kUnseenSeeds = 40;
// Ascending like the result of readPaces, because the plot takes the last pace as the slowest.
const std::vector<double> kPersonPaces = {0.5, 1, 2};

// What the command line asked for. `seeds` and `firstSeed` stay empty unless given, so that their
// defaults can differ between a plain run and --all. A non-empty `error` means nothing is played;
// "help" in it asks for the usage text alone.
struct Args {
  std::vector<int> levels;
  std::optional<int> seeds, firstSeed;
  std::vector<double> paces;
  int jobs = usableCores();
  bool all = false;
  std::string out = "docs";
  std::string games, recordDir;
  PlaySettings play;
  std::string error;
};

// True only when the whole text is a number from lo to hi: "12x" fails because stoi uses 2 of its
// 3 characters. stoi throws on text without a number or one too large for an int, and the catch
// turns that into false. `out` may have been changed even when this returns false.
bool readInt(const std::string& text, int& out, int lo, int hi) {
  try {
    size_t used = 0;
    out = std::stoi(text, &used);
    return used == text.size() && out >= lo && out <= hi;
  } catch (...) {
    return false;
  }
}

// Takes single levels and ranges: "1,10-12" appends 1, 10, 11 and 12.
bool readLevels(const std::string& text, std::vector<int>& levels) {
  std::istringstream parts(text);
  for (std::string part; std::getline(parts, part, ',');) {
    size_t dash = part.find('-');
    int a = 0, b = 0;
    // Without a dash `dash` is npos, and substr then takes the whole part.
    if (!readInt(part.substr(0, dash), a, 1, 69)) return false;
    b = a;
    // The lower bound is `a`, so a backward range such as "12-10" is refused.
    if (dash != std::string::npos && !readInt(part.substr(dash + 1), b, a, 69)) return false;
    for (int l = a; l <= b; ++l) levels.push_back(l);
  }
  return !levels.empty();
}

bool readPaces(const std::string& text, std::vector<double>& paces) {
  std::istringstream parts(text);
  for (std::string part; std::getline(parts, part, ',');) {
    std::istringstream in(part);
    double think = 0;
    // After the number only white space may follow up to the end, so "0.5x" is refused. A pace of
    // 0 is allowed, 10 seconds is the longest.
    if (!(in >> think) || !(in >> std::ws).eof() || think < 0 || think > 10) return false;
    paces.push_back(think);
  }
  // Whatever order the user typed, the slowest pace comes last, and the order matches the win rate
  // columns of the CSV.
  std::sort(paces.begin(), paces.end());
  return !paces.empty();
}

// Reads the options in pairs of flag and value; --all stands alone and is therefore handled before
// the test for a value. The first option that cannot be read ends the parsing with `error` set.
Args parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string value = hasValue ? argv[i + 1] : "";
    if (flag == "--all") {
      a.all = true;
      continue;
    }
    if (!hasValue) {
      a.error = flag == "--help" ? "" : "unknown option or missing value: " + flag;
      if (flag == "--help") a.error = "help";
      return a;
    }
    // The value is consumed here. From now on an option either matches and continues or falls
    // through to the error below, so a known flag with a bad value is reported the same way as an
    // unknown flag.
    ++i;
    int n = 0;
    if (flag == "--levels" && readLevels(value, a.levels)) continue;
    if (flag == "--seeds" && readInt(value, n, 1, 10000)) {
      a.seeds = n;
      continue;
    }
    if (flag == "--first-seed" && readInt(value, n, 1, 1000000)) {
      a.firstSeed = n;
      continue;
    }
    // Both flags fill the same list and only while it is empty, so giving a second one is an error
    // instead of a silent mix.
    if ((flag == "--think" || flag == "--paces") && a.paces.empty() && readPaces(value, a.paces)) continue;
    if (flag == "--record-dir") {
      a.recordDir = value;
      continue;
    }
    if (flag == "--jobs" && readInt(value, a.jobs, 1, 1024)) continue;
    if (flag == "--out") {
      a.out = value;
      continue;
    }
    if (flag == "--games") {
      a.games = value;
      continue;
    }
    if (flag == "--level-dir") {
      a.play.levelDir = value;
      continue;
    }
    a.error = "bad option: " + flag + " " + value;
    return a;
  }
  // --all only fills in what was not given: "--all --seeds 5" plays the seeds 21 to 25 at the
  // three paces.
  if (a.all) {
    for (int l = 1; l <= 69; ++l) a.levels.push_back(l);
    if (!a.seeds) a.seeds = kUnseenSeeds;
    if (!a.firstSeed) a.firstSeed = kFirstUnseenSeed;
    if (a.paces.empty()) a.paces = kPersonPaces;
  }
  if (a.paces.empty()) a.paces = {kTargetPace};
  if (a.levels.empty()) a.error = "name the levels (--levels 1,4-6) or --all";
  return a;
}

// The flush brings out write errors, such as a full disk, before the result is judged. A file that
// could not be opened also gives false. The directory must exist, as ofstream creates none.
bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
  return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  Args args = parse(argc, argv);
  if (!args.error.empty()) {
    if (args.error != "help") std::fprintf(stderr, "levelcheck: %s\n\n", args.error.c_str());
    std::fprintf(stderr,
                 "usage: levelcheck [--levels 1,5,10-12 | --all] [--seeds N (20; 40 with --all)]\n"
                 "                  [--first-seed N (1; 21 with --all)] [--jobs N (cores)]\n"
                 "                  [--think S | --paces S,S,... (2; 0.5,1,2 with --all)] [--level-dir DIR]\n"
                 "                  [--out DIR (docs)] [--games FILE] [--record-dir DIR]\n");
    // Asking for help is a success; a command line that cannot be used ends with 2, apart from the
    // 1 for output that could not be written.
    return args.error == "help" ? 0 : 2;
  }
  const int seeds = args.seeds.value_or(20), firstSeed = args.firstSeed.value_or(1);
  std::vector<Job> jobs;
  // One job per level, pace and seed: a plain --all gives 69 * 3 * 40 = 8280 games.
  for (int level : args.levels)
    for (double think : args.paces)
      for (int s = firstSeed; s < firstSeed + seeds; ++s) jobs.push_back({level, unsigned(s), think});
  if (!args.recordDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(args.recordDir, ec);
  }
  // A steady clock, so a change of the system time during a long run does not distort the
  // duration.
  const auto start = std::chrono::steady_clock::now();
  // Progress goes to stderr, shown when that is a terminal and in any case with --all.
  std::vector<GameResult> results =
      runJobs(jobs, args.play, args.recordDir, args.jobs, isatty(2) || args.all);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::vector<LevelSummary> levels = summarise(results);
  // Must come before the tables are made, since it fills the `missed` lists they print.
  std::vector<std::string> missed = checkTargets(levels);

  std::ostringstream footer;
  // The last seed is inclusive: 21 + 40 - 1 = 60.
  footer << levels.size() << " levels, " << seeds << " seeds each (" << firstSeed << "-"
         << firstSeed + seeds - 1 << "), paces";
  for (double think : args.paces) footer << ' ' << think << " s";
  // Adding 0.5 before the cut to int rounds to the nearest second: 12.6 becomes 13.
  footer << " a move (targets at " << kTargetPace << " s), " << args.jobs << " processes, "
         << int(seconds + 0.5) << " s.\n\n";
  footer << (missed.empty() ? "Every target is met.\n" : "Targets missed:\n");
  for (const std::string& m : missed) footer << "- " << m << "\n";
  const std::string table = markdownTable(levels, footer.str());
  std::fputs(table.c_str(), stdout);
  // Done before the early return below, so --games works with and without --all.
  if (!args.games.empty() && !writeFile(args.games, gamesCsv(results))) {
    std::fprintf(stderr, "levelcheck: cannot write %s\n", args.games.c_str());
    return 1;
  }
  // Missed targets do not change the exit status; they appear only in the report.
  if (!args.all) return 0;

  const std::string base = args.out + "/levelcheck";
  // The CSV has to be complete on disk before the plot, because gnuplot reads the file and not the
  // text in memory.
  if (!writeFile(
          base + ".md",
          "# Level check\n\nThe bot's games on every level (`levelcheck --all`), at a person's pace on "
          "seeds the move limits were not fitted on.\n\n" +
              table) ||
      !writeFile(base + ".csv", csvTable(levels))) {
    std::fprintf(stderr, "levelcheck: cannot write %s.md / .csv\n", base.c_str());
    return 1;
  }
  std::string error;
  // `args.paces` must be the paces the CSV was made with, in the same order, as the curves are
  // matched to its columns by position. When the plot fails, the two tables stay in place.
  if (!plotDifficulty(base + ".csv", base + ".png", args.paces, error)) {
    std::fprintf(stderr, "levelcheck: the plot was not drawn: %s\n", error.c_str());
    return 1;
  }
  // Goes to stderr, so that stdout holds nothing but the table and can be redirected to a file.
  std::fprintf(stderr, "levelcheck: wrote %s.md, %s.csv and %s.png\n", base.c_str(), base.c_str(),
               base.c_str());
  return 0;
}
