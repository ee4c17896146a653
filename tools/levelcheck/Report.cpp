/*
 * Condenses single games into figures per level and pace, holds those figures to the targets and
 * writes them out as tables and a plot. The calls build on one another: summarise makes the level
 * summaries, checkTargets adds the missed targets to them, and the two level tables then print
 * both. The plot reads the text of csvTable back from a file, so the column order there and the
 * column numbers in plotDifficulty must change together.
 */
#include "Report.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "board/BossLevels.h"
#include "level/LevelEditor.h"

// POSIX leaves this declaration to the program; posix_spawnp hands it to gnuplot as its
// environment.
extern char** environ;

namespace levelcheck {
namespace {

constexpr double kEarlyWinRate = 90, kBossWinRate = 25, kMaxRise = 15;
constexpr double kQuickShare = 0.05;     // 2 of 40 games
constexpr double kThreeStarShare = 0.2;  // of the wins
constexpr double kGoalsApart = 0.10;     // goals closer than this on the same heights: a near-copy
constexpr double kWarnedShare = 0.25;    // a level without a move limit threatens in this share of games
constexpr double kShortest = 40, kLongest = 180;
constexpr int kEarlyLevels = 10, kQuickMoves = 3, kWarningHeight = 11;

std::string fixed(double v, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

std::string paceName(double think) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", think);
  return text;
}

std::string lossText(const PaceSummary& s) {
  std::string text;
  for (const auto& [cause, n] : s.losses)
    text += (text.empty() ? "" : ", ") + cause + " " + std::to_string(n);
  return text.empty() ? "-" : text;
}

// Takes a copy because it sorts. An even count averages the middle two: 10, 20, 40, 80 gives (20 +
// 40) / 2 = 30.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Splits at the slashes. atof turns a part that is no number into 0, so "-" gives one size of 0,
// while an empty text gives no sizes.
std::vector<double> goalSizes(const std::string& goals) {
  std::vector<double> sizes;
  std::istringstream in(goals);
  for (std::string part; std::getline(in, part, '/');) sizes.push_back(std::atof(part.c_str()));
  return sizes;
}

// Every goal of the one within 10% of the other's (a goal absent from both is equal).
bool goalsClose(const std::string& a, const std::string& b) {
  const std::vector<double> x = goalSizes(a), y = goalSizes(b);
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    const double big = std::max(x[i], y[i]);
    // The gap is measured against the larger goal: 100 and 95 are close, 100 and 89 are not, as 11
    // > 10. Two zeros skip the test and count as equal.
    if (big > 0 && std::abs(x[i] - y[i]) > kGoalsApart * big) return false;
  }
  return true;
}

}  // namespace

// The exact comparison works because a pace is carried through unchanged, never computed. There
// must be at least one pace, which summarise ensures by making a level only from a game.
const PaceSummary& LevelSummary::target() const {
  for (const PaceSummary& p : paces)
    if (p.think == kTargetPace) return p;
  return paces.back();
}

std::vector<LevelSummary> summarise(const std::vector<GameResult>& results) {
  struct Games {
    PaceSummary s;
    std::vector<double> moves, seconds;
  };
  // The maps are ordered, so levels come out ascending and paces from fastest to slowest.
  // LevelSummary::target() and the stretches in checkTargets rely on that order.
  std::map<int, std::map<double, Games>> byLevel;
  std::map<int, LevelSummary> levels;
  for (const GameResult& r : results) {
    LevelSummary& l = levels[r.level];
    l.level = r.level;
    // isBossLevel counts from 0, so level 10 is asked as 9; numbers outside 1-69 are never passed
    // to it.
    l.boss = r.level >= 1 && r.level <= 69 && board::isBossLevel(r.level - 1);
    const std::vector<double> goals = goalSizes(r.goals);
    // The first game that brings a shape and goals describes the level; a game with "-" for its
    // shape is passed over, so a later one can still fill this in.
    if (l.shape.empty() && r.shape != "-" && !goals.empty()) {
      l.shape = r.shape;
      l.goals = r.goals;
      l.moveLimit = goals.back() > 0;  // the last is the move limit
    }
    Games& g = byLevel[r.level][r.think];
    PaceSummary& s = g.s;
    s.think = r.think;
    ++s.games;
    g.moves.push_back(r.moves);
    g.seconds.push_back(r.seconds);
    s.warnedGames += r.peakHeight >= kWarningHeight;
    if (r.won) {
      ++s.wins;
      // Holds the sum of the stars for now; the loop below divides it by the wins.
      s.meanStars += r.stars;
      s.threeStars += r.stars == 3;
      s.quickWins += r.moves <= kQuickMoves;
    } else {
      ++s.losses[r.cause];
    }
  }
  std::vector<LevelSummary> out;
  for (auto& [level, l] : levels) {
    for (auto& [think, g] : byLevel[level]) {
      PaceSummary s = g.s;
      // No division by zero here: an entry exists only once a game has been counted in it. The
      // wins can be 0, so the mean of the stars has its own test.
      s.winRate = 100.0 * s.wins / s.games;
      s.meanStars = s.wins ? s.meanStars / s.wins : 0;
      s.medianMoves = median(g.moves);
      s.medianSeconds = median(g.seconds);
      l.paces.push_back(s);
    }
    out.push_back(l);
  }
  return out;
}

// Expects the levels in ascending order, each with a pace. Misses are appended, so a second call
// on the same summaries would list them twice.
std::vector<std::string> checkTargets(std::vector<LevelSummary>& levels) {
  for (LevelSummary& l : levels) {
    const PaceSummary& s = l.target();
    auto miss = [&](const std::string& what) { l.missed.push_back(what); };
    const std::string won = "won in " + fixed(s.winRate, 0) + "%";
    // At most one of these three is reported. A boss among the first ten levels is held to the 90%
    // first.
    if (l.level <= kEarlyLevels && s.winRate < kEarlyWinRate)
      miss(won + " (< 90% for levels 1-10)");
    else if (l.boss && s.winRate < kBossWinRate)
      miss(won + " (< 25% for a boss)");
    else if (s.wins == 0)
      miss(won);
    // With 40 games the allowance is 2, so a third quick win is a miss.
    if (s.quickWins > kQuickShare * s.games) miss(std::to_string(s.quickWins) + " wins within 3 moves");
    // With 20 wins at least 4 must have three stars. A level without wins is left out, since its
    // win rate is already reported above.
    if (s.wins > 0 && s.threeStars < kThreeStarShare * s.wins) miss("3 stars on < 1/5 of wins");
    if (s.medianSeconds < kShortest) miss("median < 40 s");
    if (s.medianSeconds > kLongest) miss("median > 3 min");
    // With 40 games at least 10 must reach the warning height. A level with a move limit is
    // exempt, as the limit itself puts pressure on the player.
    if (!l.moveLimit && s.warnedGames < kWarnedShare * s.games)
      miss("no move limit and the rows rarely threaten");
  }
  // The stretches: the ordinary levels up to a boss and the boss that closes them.
  size_t first = 0;
  // A stretch ends at a boss or at the end of the list. It runs over the levels that were played,
  // so levels left out of the run simply do not take part.
  for (size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i].boss && i + 1 < levels.size()) continue;
    const size_t last = levels[i].boss ? i : i + 1;  // one past the stretch's ordinary levels
    const LevelSummary* easiest = nullptr;           // the ordinary level the boss must be harder than
    for (size_t a = first; a < last; ++a) {
      for (size_t b = a + 1; b < last; ++b) {
        const double rise = levels[b].target().winRate - levels[a].target().winRate;
        // Compares each ordinary level with the later ones of its stretch: 60% followed by 80% is
        // a rise of 20 and a miss, exactly 15 is allowed. The break names only the first such
        // later level for each earlier one.
        if (rise > kMaxRise) {
          levels[b].missed.push_back("won " + fixed(rise, 0) + " points more than level " +
                                     std::to_string(levels[a].level));
          break;
        }
      }
      // Keeps the lowest win rate of the stretch, the earliest level on a tie. The pointer stays
      // valid because only the `missed` lists grow, not `levels` itself.
      if (!easiest || levels[a].target().winRate < easiest->target().winRate) easiest = &levels[a];
    }
    // An equal win rate is a miss too. A boss with no ordinary level before it in its stretch has
    // nothing to be compared with.
    if (levels[i].boss && easiest && easiest->target().winRate <= levels[i].target().winRate)
      levels[i].missed.push_back("boss not the hardest of its stretch: level " +
                                 std::to_string(easiest->level) + " won in " +
                                 fixed(easiest->target().winRate, 0) + "%");
    first = i + 1;
  }
  // This check crosses the stretches. The later level of a pair gets the miss, once for every
  // earlier level it resembles.
  for (size_t a = 0; a < levels.size(); ++a) {
    for (size_t b = a + 1; b < levels.size(); ++b) {
      if (levels[a].shape == levels[b].shape && goalsClose(levels[a].goals, levels[b].goals))
        levels[b].missed.push_back("same heights and goals as level " + std::to_string(levels[a].level));
    }
  }
  // Collected last, so that misses found by comparing levels are included and the lines stay
  // grouped by level.
  std::vector<std::string> all;
  for (const LevelSummary& l : levels)
    for (const std::string& m : l.missed) all.push_back("level " + std::to_string(l.level) + ": " + m);
  return all;
}

// The heading takes its pace columns from the first level and each row from its own, so all levels
// must have been played at the same paces for the columns to line up.
std::string markdownTable(const std::vector<LevelSummary>& levels, const std::string& footer) {
  std::ostringstream out;
  const std::string at = levels.empty() ? "" : " (" + paceName(levels.front().target().think) + ")";
  out << "| Level | Boss |";
  if (!levels.empty())
    for (const PaceSummary& p : levels.front().paces) out << " Won at " << paceName(p.think) << " |";
  out << " 3-star wins" << at << " | Stars | Median moves | Median time (s) | Wins in 3 moves | Losses" << at
      << " | Targets missed |\n|---:|:---:|";
  if (!levels.empty())
    for (size_t i = 0; i < levels.front().paces.size(); ++i) out << "---:|";
  out << "---:|---:|---:|---:|---:|---|---|\n";
  for (const LevelSummary& l : levels) {
    const PaceSummary& s = l.target();
    out << "| " << l.level << " | " << (l.boss ? "boss" : "") << " |";
    for (const PaceSummary& p : l.paces) out << ' ' << fixed(p.winRate, 0) << "% |";
    std::string missed;
    for (const std::string& m : l.missed) missed += (missed.empty() ? "" : "; ") + m;
    out << ' ' << s.threeStars << '/' << s.wins << " | " << fixed(s.meanStars, 2) << " | "
        << fixed(s.medianMoves, 0) << " | " << fixed(s.medianSeconds, 0) << " | " << s.quickWins << " | "
        << lossText(s) << " | " << (missed.empty() ? "-" : missed) << " |\n";
  }
  out << "\n" << footer;
  return out.str();
}

// The win rates start at the third column, where plotDifficulty looks for them. The last two
// fields are quoted because the loss text separates its causes with commas.
std::string csvTable(const std::vector<LevelSummary>& levels) {
  std::ostringstream out;
  out << "level,boss";
  if (!levels.empty())
    for (const PaceSummary& p : levels.front().paces) out << ",win_rate_" << p.think;
  out << ",games,wins,three_star_wins,mean_stars,median_moves,median_seconds,quick_wins,losses,missed\n";
  for (const LevelSummary& l : levels) {
    const PaceSummary& s = l.target();
    // The boss flag prints as 1 or 0, which the plot tests with $2==1.
    out << l.level << ',' << l.boss;
    for (const PaceSummary& p : l.paces) out << ',' << fixed(p.winRate, 1);
    std::string missed;
    for (const std::string& m : l.missed) missed += (missed.empty() ? "" : "; ") + m;
    out << ',' << s.games << ',' << s.wins << ',' << s.threeStars << ',' << fixed(s.meanStars, 2) << ','
        << fixed(s.medianMoves, 1) << ',' << fixed(s.medianSeconds, 1) << ',' << s.quickWins << ",\""
        << lossText(s) << "\",\"" << missed << "\"\n";
  }
  return out.str();
}

std::string gamesCsv(const std::vector<GameResult>& results) {
  std::ostringstream out;
  out << "level,seed,won,stars,moves,seconds,cause,think,peak\n";
  for (const GameResult& r : results) {
    out << r.level << ',' << r.seed << ',' << r.won << ',' << r.stars << ',' << r.moves << ','
        << fixed(r.seconds, 1) << ',' << (r.cause.empty() ? "-" : r.cause) << ',' << r.think << ','
        << r.peakHeight << '\n';
  }
  return out.str();
}

bool plotDifficulty(const std::string& csv, const std::string& png, const std::vector<double>& paces,
                    std::string& error) {
  const std::string script = png + ".gp";
  {
    // The inner block closes the stream, so the whole script is on disk before gnuplot starts.
    std::ofstream gp(script);
    gp << "set terminal pngcairo size 1400,600 font ',11'\n"
       << "set output '" << png << "'\n"
       << "set datafile separator ','\n"
       << "set title 'Quorvex levels: win rate at each pace (seconds a move; boss levels marked)'\n"
       << "set xlabel 'level'\nset ylabel 'win rate (%)'\n"
       << "set xrange [0:70]\nset yrange [0:105]\nset xtics 0,5,70\nset grid ytics\nset key outside right "
          "top\n"
       << "plot ";
    // Columns 1 and 2 are the level and the boss flag. Three paces fill columns 3 to 5, so the
    // slowest is 3 + 3 - 1 = 5; this needs `paces` sorted ascending.
    const int target = 3 + int(paces.size()) - 1;  // the slowest pace's column
    for (size_t i = 0; i < paces.size(); ++i) {
      // "every ::1" skips the heading line of the CSV.
      gp << (i ? ", " : "") << "'" << csv << "' every ::1 using 1:" << 3 + i << " with linespoints lw "
         << (paces[i] == kTargetPace ? 3 : 1) << " pt 7 title 'think " << paceName(paces[i]) << "'";
    }
    // The empty file name reuses the last one. 1/0 is undefined to gnuplot, which leaves that
    // point out, so only bosses get a red mark.
    gp << ", '' every ::1 using 1:($2==1?$" << target
       << ":1/0) with points pt 5 ps 2 lc rgb 'red' title 'boss level', 25 with lines dt 2 lc rgb '#808080' "
          "title 'boss floor 25%', 90 with lines dt 3 lc rgb '#808080' title 'levels 1-10 floor 90%'\n";
  }
  std::string program = "gnuplot";
  // argv wants writable strings and a null pointer at the end; `program` and `script` must outlive
  // the call.
  std::vector<char*> argv = {program.data(), const_cast<char*>(script.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns an error number rather than -1, hence the test against 0.
  if (posix_spawnp(&pid, "gnuplot", nullptr, nullptr, argv.data(), environ) != 0) {
    error = "gnuplot could not be started (Debian package gnuplot-nox)";
    return false;
  }
  int status = 0;
  // gnuplot reads the script while it runs, so the script may go only after this wait.
  waitpid(pid, &status, 0);
  std::remove(script.c_str());
  // Being killed by a signal counts as failure, as does a nonzero exit status.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "gnuplot failed";
    return false;
  }
  return true;
}

}  // namespace levelcheck
