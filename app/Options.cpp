/*
 * Turns the command line into an options record through one table, whose rows hold a flag's name,
 * value words, help text and the function that applies it. Parsing and the usage text both read
 * that table, so a row added there reaches both. Parsing stops at the first error and checks
 * combinations of flags only after all arguments are read. Errors travel as strings, where empty
 * means good. Whether the resource folders exist is a separate check, because parsing looks at the
 * text alone.
 */
#include "Options.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

#include "NumberText.h"
#include "QuotedText.h"
#include "shell/ObjCCalls.h"

namespace app {
namespace {

using Values = std::vector<std::string>;

struct Flag {
  const char* name;
  const char* values;  // shown in the usage; the count of words is the number of values taken
  const char* help;
  // Applies the values; returns an error message, empty when they were good.
  std::function<std::string(Options&, const Values&)> apply;
};

std::string positiveSeconds(const std::string& text, double& out, double most = kMaxRunSeconds) {
  // from_chars reads "nan" and "inf" as numbers, and NaN is neither <= 0 nor > most, so the finite
  // test is what turns it away. On an error `out` may already hold the refused value.
  if (!parseNumber(text, out) || !std::isfinite(out) || out <= 0 || out > most) {
    char range[64];
    std::snprintf(range, sizeof range, "expects a positive number of seconds up to %g, got ", most);
    return range + quotedText(text);
  }
  return "";
}

// An empty path would quietly mean "none" or the current folder; it is always a slip.
std::string nonEmpty(const std::string& text, const char* what) {
  return text.empty() ? std::string("expects ") + what + ", got an empty value" : "";
}

std::string frameSize(const std::string& text, Options& o) {
  // Parsed into locals because a failed parse leaves them unspecified: "640x" reads a width before
  // the height fails, and the options keep their old size.
  int w = 0, h = 0;
  if (!parseFrameSize(text, w, h)) return "expects WxH with each side 16..8192, got " + quotedText(text);
  o.width = w;
  o.height = h;
  o.sizeGiven = true;
  return "";
}

// Appliers shared by the rows below.
std::function<std::string(Options&, const Values&)> switchOn(bool Options::*field) {
  return [field](Options& o, const Values&) {
    o.*field = true;
    return std::string();
  };
}

std::function<std::string(Options&, const Values&)> textInto(std::string Options::*field, const char* what) {
  // v[0] exists because the row's value words set how many values arrive. The text is stored
  // before it is checked, so the options mean nothing beside an error.
  return [field, what](Options& o, const Values& v) {
    o.*field = v[0];
    return nonEmpty(v[0], what);
  };
}

std::function<std::string(Options&, const Values&)> secondsInto(std::optional<double> Options::*field,
                                                                double most = kMaxRunSeconds) {
  // The optional is set only by good seconds, so an empty one means no value was accepted.
  return [field, most](Options& o, const Values& v) {
    double s = 0;
    std::string error = positiveSeconds(v[0], s, most);
    if (error.empty()) o.*field = s;
    return error;
  };
}

const std::vector<Flag>& flags() {
  // Built on the first call and kept for the whole run, so parseOptions may hold a pointer to a
  // row. The order of the rows is their order in the usage.
  static const std::vector<Flag> table = {
      {"--help", "", "show this text and exit", switchOn(&Options::help)},
      {"--size", "WxH", "frame size in pixels (default 640x1136)",
       [](Options& o, const Values& v) { return frameSize(v[0], o); }},
      {"--headless", "", "no window: draw into a software surface (also used when there is no display)",
       switchOn(&Options::headless)},
      {"--frames", "N", "stop after N frames (headless runs without --frames or --seconds: 60)",
       [](Options& o, const Values& v) {
         int n = 0;
         if (!parseNumber(v[0], n) || n < 1)
           return "expects a frame count of 1 or more, got " + quotedText(v[0]);
         o.frames = n;
         return std::string();
       }},
      {"--seconds", "S", "stop after S seconds of play", secondsInto(&Options::seconds)},
      {"--fixed-dt", "S", "advance the game by S seconds every frame (headless default: the frame interval)",
       secondsInto(&Options::fixedDt, kMaxFrameStep)},
      {"--screenshot", "FILE", "write the last frame as PNG", textInto(&Options::screenshot, "a file name")},
      {"--screenshot-every", "S DIR", "write a frame every S seconds of play into DIR",
       [](Options& o, const Values& v) {
         o.screenshotDir = v[1];
         // With both values bad, the interval's error is the one reported.
         std::string error = positiveSeconds(v[0], o.screenshotEvery);
         return error.empty() ? nonEmpty(v[1], "a folder") : error;
       }},
      {"--input", "FILE", "scripted touches: lines 'time phase x y' (seconds, down/move/up, frame pixels)",
       textInto(&Options::inputFile, "a file name")},
      {"--data-dir", "DIR", "where the progress store lives (default: the user's data folder)",
       textInto(&Options::dataDir, "a folder")},
      {"--lang", "CODE", "language of the texts, e.g. de (default: from the environment)",
       textInto(&Options::language, "a language code")},
      {"--seed", "N", "seed every random choice, for repeatable runs",
       [](Options& o, const Values& v) {
         uint64_t n = 0;
         if (!parseNumber(v[0], n)) return "expects an unsigned integer, got " + quotedText(v[0]);
         o.seed = n;
         return std::string();
       }},
      {"--resources", "DIR", "search DIR before the shipped assets (repeatable)",
       [](Options& o, const Values& v) {
         // Appends instead of overwriting, so repeated folders keep their command-line order.
         o.resourceDirs.push_back(v[0]);
         return nonEmpty(v[0], "a folder");
       }},
      {"--demo", "", "show the renderer's demo scene instead of the game", switchOn(&Options::demo)},
      {"--level", "N", "open level N (1..69) straight away, for development",
       [](Options& o, const Values& v) {
         int n = 0;
         // The bound is kLevelCount, while the help and the message spell out 69: a change of the
         // count needs both texts changed too.
         if (!parseNumber(v[0], n) || n < 1 || n > ObjCCalls::kLevelCount)
           return "expects a level number 1..69, got " + quotedText(v[0]);
         o.level = n;
         return std::string();
       }},
      {"--dump-state", "FILE",
       "when the run ends, write the board, the counters, the level's result and the saved progress to FILE",
       textInto(&Options::dumpState, "a file name")},
      {"--friends", "FILE",
       "log in to an offline social network of the player and friends in FILE (docs/formats.md)",
       textInto(&Options::friendsFile, "a file name")},
      {"--draw-every-frame", "", "headless: draw every frame as a window would (for timing the drawing)",
       switchOn(&Options::drawEveryFrame)},
      {"--version", "", "print the program's version and exit", switchOn(&Options::version)},
      {"--record", "FILE",
       "record the game to FILE: build, seed, level, size, progress and every touch (an --input script)",
       textInto(&Options::recordFile, "a file name")},
      {"--replay", "FILE",
       "replay a recording made by this build, on a store of its own, to the recorded end (with --dump-state"
       " the same state)",
       textInto(&Options::replayFile, "a file name")},
      {"--stats-every", "S",
       "log resident memory, open files and textures every S seconds of wall-clock time",
       [](Options& o, const Values& v) { return positiveSeconds(v[0], o.statsEvery); }},
      {"--watch", "", "with --level: reload the level whenever its file changes, same seed (for designers)",
       switchOn(&Options::watch)},
      {"--renderer", "NAME",
       "what draws: sdl (SDL's renderer, the default) or gles2 (OpenGL ES 2 in a window, as on a phone)",
       [](Options& o, const Values& v) {
         if (v[0] != "sdl" && v[0] != "gles2") return "expects sdl or gles2, got " + quotedText(v[0]);
         o.renderer = v[0];
         return std::string();
       }},
  };
  return table;
}

// Splits on blanks: "" takes 0 values, "FILE" 1 and "S DIR" 2. The text in a row must therefore
// keep one word per value.
int valueCount(const Flag& f) {
  std::istringstream words(f.values);
  int n = 0;
  for (std::string w; words >> w;) ++n;
  return n;
}

}  // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  for (size_t i = 0; i < args.size(); ++i) {
    const Flag* flag = nullptr;
    for (const Flag& f : flags()) {
      if (args[i] == f.name) flag = &f;
    }
    if (!flag) {
      result.error = "unknown option " + quotedText(args[i]);
      return result;
    }
    size_t n = size_t(valueCount(*flag));
    // With 4 arguments and a one-value flag at i = 3, 3 + 1 reaches the size, so the value is
    // missing. A flag without values cannot fail here.
    if (i + n >= args.size()) {
      result.error = std::string(flag->name) + " expects " + flag->values;
      return result;
    }
    // Values are taken by count, whatever they look like: in --input --demo the second word is the
    // file name.
    Values values(args.begin() + long(i) + 1, args.begin() + long(i + n) + 1);
    std::string error = flag->apply(result.options, values);
    if (!error.empty()) {
      result.error = std::string(flag->name) + " " + error;
      return result;
    }
    // Steps over the values; the loop's increment then leaves the flag itself. For --size 800x600
    // --demo, i goes from 0 to 2.
    i += n;
  }
  const Options& o = result.options;
  // Checked after the loop so that the order of the flags makes no difference. The first rule that
  // matches gives the only message.
  if (!o.replayFile.empty() && (!o.inputFile.empty() || !o.recordFile.empty() || !o.dataDir.empty()))
    result.error =
        "--replay takes its touches and progress from the recording; it cannot be used with --input, "
        "--record or --data-dir";
  else if (!o.recordFile.empty() && !o.inputFile.empty())
    result.error = "--record records the player's touches; it cannot be used with --input";
  else if (o.watch && !o.level)
    result.error = "--watch needs --level N";
  else if (o.renderer == "gles2" && o.headless)
    result.error = "--renderer gles2 draws in a window; it cannot be used with --headless";
  else if (o.watch && (!o.recordFile.empty() || !o.replayFile.empty()))
    result.error = "--watch changes the level as it runs; it cannot be used with --record or --replay";
  else
    result.error = checkRunLength(o);
  return result;
}

std::string checkRunLength(const Options& o) {
  // Only both numbers together give a frame count: 60 s at 0.02 s is 3000 frames. The division
  // needs a step above zero, which the parser enforces for --fixed-dt.
  if (!o.seconds || !o.fixedDt || *o.seconds / *o.fixedDt <= kMaxRunFrames) return "";
  char why[160];
  std::snprintf(why, sizeof why, "%g seconds of play at a frame step of %g s take more than %g frames",
                *o.seconds, *o.fixedDt, kMaxRunFrames);
  return why;
}

std::string checkOptionPaths(const Options& options) {
  // With an error code, a path that cannot be looked at counts as no folder instead of throwing.
  std::error_code ec;
  for (const std::string& dir : options.resourceDirs)
    if (!std::filesystem::is_directory(dir, ec)) return "--resources " + quotedText(dir) + " is not a folder";
  return "";
}

std::string usage(const std::string& program) {
  std::ostringstream out;
  out << "Usage: " << program << " [options]\n\nOptions:\n";
  for (const Flag& f : flags()) {
    std::string left = std::string(f.name) + (*f.values ? std::string(" ") + f.values : "");
    // Lines up the help texts: "--size WxH" has 10 characters and gets 14 blanks. From 24
    // characters on, as with "--screenshot-every S DIR", one blank keeps the two apart.
    out << "  " << left << std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') << f.help << "\n";
  }
  return out.str();
}

}  // namespace app
