#include "Report.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "board/BossLevels.h"
#include "level/LevelEditor.h"

extern char** environ;

namespace levelcheck {
namespace {

constexpr double kMinWinRate = 25, kEarlyWinRate = 90, kMaxRise = 20;
constexpr int kEarlyLevels = 10, kThreeStarLevels = 30, kWindow = 5;

std::string fixed(double v, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

std::string lossText(const LevelSummary& s) {
  std::string text;
  for (const auto& [cause, n] : s.losses)
    text += (text.empty() ? "" : ", ") + cause + " " + std::to_string(n);
  return text.empty() ? "-" : text;
}

}  // namespace

std::vector<LevelSummary> summarise(const std::vector<GameResult>& results) {
  std::map<int, LevelSummary> byLevel;
  for (const GameResult& r : results) {
    LevelSummary& s = byLevel[r.level];
    s.level = r.level;
    s.boss = r.level >= 1 && r.level <= 69 && board::isBossLevel(r.level - 1);
    ++s.games;
    s.meanSeconds += r.seconds;
    s.meanMoves += r.moves;
    if (r.won) {
      ++s.wins;
      s.meanStars += r.stars;
      s.threeStars += r.stars == 3;
    } else {
      ++s.losses[r.cause];
    }
  }
  std::vector<LevelSummary> out;
  for (auto& [level, s] : byLevel) {
    s.winRate = 100.0 * s.wins / s.games;
    s.meanStars = s.wins ? s.meanStars / s.wins : 0;
    s.meanMoves /= s.games;
    s.meanSeconds /= s.games;
    out.push_back(s);
  }
  return out;
}

std::vector<std::string> missedGoals(const std::vector<LevelSummary>& levels) {
  std::vector<std::string> missed;
  auto rate = [&](int level) -> const LevelSummary* {
    for (const LevelSummary& s : levels)
      if (s.level == level) return &s;
    return nullptr;
  };
  for (const LevelSummary& s : levels) {
    const std::string name = "level " + std::to_string(s.level);
    if (s.winRate < kMinWinRate) missed.push_back(name + ": won in " + fixed(s.winRate, 0) + "% (< 25%)");
    if (s.level <= kEarlyLevels && s.winRate < kEarlyWinRate)
      missed.push_back(name + ": won in " + fixed(s.winRate, 0) + "% (< 90% for levels 1-10)");
    if (s.level <= kThreeStarLevels && s.threeStars == 0) missed.push_back(name + ": no 3-star win");
    if (s.boss) {
      for (int n : {s.level - 1, s.level + 1}) {
        const LevelSummary* other = rate(n);
        if (other && !other->boss && other->winRate <= s.winRate)
          missed.push_back(name + " (boss): not harder than level " + std::to_string(n));
      }
    }
  }
  // Five consecutive ordinary levels: no rise of more than 20 points within them.
  std::vector<const LevelSummary*> ordinary;
  for (const LevelSummary& s : levels)
    if (!s.boss) ordinary.push_back(&s);
  // Overlapping windows see the same rise: name each pair once.
  std::set<std::pair<size_t, size_t>> named;
  for (size_t i = 0; i + kWindow <= ordinary.size(); ++i) {
    for (size_t a = i; a < i + kWindow; ++a) {
      for (size_t b = a + 1; b < i + kWindow; ++b) {
        if (ordinary[b]->winRate - ordinary[a]->winRate > kMaxRise && named.insert({a, b}).second) {
          missed.push_back("levels " + std::to_string(ordinary[a]->level) + " to " +
                           std::to_string(ordinary[b]->level) + ": win rate rises by " +
                           fixed(ordinary[b]->winRate - ordinary[a]->winRate, 0) + " points");
          a = b = i + kWindow;
        }
      }
    }
  }
  return missed;
}

std::string markdownTable(const std::vector<LevelSummary>& levels, const std::string& footer) {
  std::ostringstream out;
  out << "| Level | Boss | Games | Win rate | 3-star wins | Stars (wins) | Moves | Time (s) | Losses |\n"
      << "|---:|:---:|---:|---:|---:|---:|---:|---:|---|\n";
  for (const LevelSummary& s : levels) {
    out << "| " << s.level << " | " << (s.boss ? "boss" : "") << " | " << s.games << " | "
        << fixed(s.winRate, 0) << "% | " << s.threeStars << " | " << fixed(s.meanStars, 2) << " | "
        << fixed(s.meanMoves, 1) << " | " << fixed(s.meanSeconds, 0) << " | " << lossText(s) << " |\n";
  }
  out << "\n" << footer;
  return out.str();
}

std::string csvTable(const std::vector<LevelSummary>& levels) {
  std::ostringstream out;
  out << "level,boss,games,win_rate,three_star_wins,mean_stars,mean_moves,mean_seconds,losses\n";
  for (const LevelSummary& s : levels) {
    out << s.level << ',' << s.boss << ',' << s.games << ',' << fixed(s.winRate, 1) << ',' << s.threeStars
        << ',' << fixed(s.meanStars, 2) << ',' << fixed(s.meanMoves, 1) << ',' << fixed(s.meanSeconds, 1)
        << ",\"" << lossText(s) << "\"\n";
  }
  return out.str();
}

std::string gamesCsv(const std::vector<GameResult>& results) {
  std::ostringstream out;
  out << "level,seed,won,stars,moves,seconds,cause\n";
  for (const GameResult& r : results) {
    out << r.level << ',' << r.seed << ',' << r.won << ',' << r.stars << ',' << r.moves << ','
        << fixed(r.seconds, 1) << ',' << (r.cause.empty() ? "-" : r.cause) << '\n';
  }
  return out.str();
}

bool plotDifficulty(const std::string& csv, const std::string& png, std::string& error) {
  const std::string script = png + ".gp";
  {
    std::ofstream gp(script);
    gp << "set terminal pngcairo size 1400,600 font ',11'\n"
       << "set output '" << png << "'\n"
       << "set datafile separator ','\n"
       << "set title 'Quorvex levels: bot win rate and stars (boss levels marked)'\n"
       << "set xlabel 'level'\nset ylabel 'win rate (%)'\nset y2label 'mean stars of wins'\n"
       << "set xrange [0:70]\nset yrange [0:105]\nset y2range [0:3.15]\nset ytics nomirror\nset y2tics "
          "0,1,3\n"
       << "set xtics 0,5,70\nset grid ytics\nset key bottom left\n"
       << "plot '" << csv << "' every ::1 using 1:4 with linespoints lw 2 pt 7 title 'win rate', "
       << "'' every ::1 using 1:($2==1?$4:1/0) with points pt 5 ps 2 lc rgb 'red' title 'boss level', "
       << "'' every ::1 using 1:6 axes x1y2 with steps lc rgb '#a0a0a0' title 'stars'\n";
  }
  std::string program = "gnuplot";
  std::vector<char*> argv = {program.data(), const_cast<char*>(script.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "gnuplot", nullptr, nullptr, argv.data(), environ) != 0) {
    error = "gnuplot could not be started (Debian package gnuplot-nox)";
    return false;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::remove(script.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "gnuplot failed";
    return false;
  }
  return true;
}

}  // namespace levelcheck
