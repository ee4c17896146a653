/*
 * Turns a folder of recipe files into a folder of assets. The files are loaded into groups, the
 * groups are split into jobs, and worker threads run the jobs while one Output gathers the
 * inventory, thumbnails, aliases and first error. Once the workers have joined, a single thread
 * writes what depends on the whole run: the alias list, the contact sheets and the manifest,
 * followed by the check of required assets. Faults travel as exceptions and end as one message and
 * exit code 1.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "AtlasBuilder.h"
#include "ContactSheet.h"
#include "EmitterWriter.h"
#include "FontBuilder.h"
#include "FontFiles.h"
#include "Manifest.h"
#include "PainterRegistry.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Shared by the worker threads; every member is guarded by the mutex.
class Output {
 public:
  explicit Output(std::string dir) : dir_(std::move(dir)) {}
  // Needs no lock, because the folder name does not change after construction.
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  void wrote(const std::string& name) {
    std::lock_guard lock(mutex_);
    inventory_.files.insert(name);
  }
  void writeText(const std::string& name, const std::string& text, const std::string& where) {
    std::ofstream out(path(name), std::ios::binary);
    out << text;
    if (!out) throw RecipeError(where + ": cannot write " + path(name));
    // The name is recorded only after the write check, so a failed file does not enter the
    // inventory. wrote takes the lock itself, and the mutex is not recursive, so callers must not
    // already hold it.
    wrote(name);
  }
  void writePicture(const std::string& name, const Canvas& picture, const std::string& group) {
    picture.writePng(path(name));
    wrote(name);
    // The thumbnail is made before addThumbnail takes the lock, so workers do not wait on each
    // other for the scaling.
    addThumbnail(makeThumbnail(group, name, picture));
  }
  void addThumbnail(Thumbnail t) {
    std::lock_guard lock(mutex_);
    thumbnails_.push_back(std::move(t));
  }
  void addFrames(const std::string& plist, const std::vector<AtlasFrame>& frames) {
    std::lock_guard lock(mutex_);
    for (const auto& f : frames) inventory_.atlasFrames[plist].insert(f.name);
  }
  void addAlias(const std::string& line) {
    std::lock_guard lock(mutex_);
    aliases_.push_back(line);
  }
  void fail(const std::string& message) {
    std::lock_guard lock(mutex_);
    // Only the first message is kept; later failures are dropped.
    if (error_.empty()) error_ = message;
  }
  // Returns a copy, since a reference would be read after the lock is released.
  std::string error() {
    std::lock_guard lock(mutex_);
    return error_;
  }
  // Called after the workers have joined.
  Inventory& inventory() { return inventory_; }
  std::vector<Thumbnail>& thumbnails() { return thumbnails_; }
  std::vector<std::string>& aliases() { return aliases_; }

 private:
  std::string dir_;
  std::mutex mutex_;
  Inventory inventory_;
  std::vector<Thumbnail> thumbnails_;
  std::vector<std::string> aliases_;
  std::string error_;
};

using Job = std::function<void(Output&)>;

std::string groupWhere(const RecipeGroup& g) {
  return "recipe " + g.file;
}

// Paints all entries of the group in one job, because the layout needs every frame at once.
void buildAtlas(const RecipeGroup& group, Output& out) {
  if (group.title.empty()) throw RecipeError(groupWhere(group) + ": an atlas header needs a name");
  AtlasOptions options;
  options.title = group.title;
  options.where = groupWhere(group) + " (atlas " + group.title + ")";
  options.trim = group.option("trim");
  options.rotate = group.option("rotate");
  options.maxSide = group.optionInt("max", 2048);
  std::vector<AtlasFrame> frames;
  for (const Recipe& r : group.entries) {
    Canvas picture = picturePainters().make(r);
    // The thumbnail has to be taken before the next line moves the picture into its frame.
    out.addThumbnail(makeThumbnail(group.title + ".plist", r.name, picture));
    frames.push_back({r.name, r.where(), std::move(picture), !r.has("norotate")});
  }
  AtlasLayout layout = layoutAtlas(frames, options);
  std::string png = group.title + ".png", plist = group.title + ".plist";
  composeAtlas(frames, layout).writePng(out.path(png));
  // The page goes to disk without passing through writePicture, so it is recorded by hand and gets
  // no thumbnail of its own; its frames already have theirs.
  out.wrote(png);
  out.writeText(plist, atlasPlist(layout, png), options.where);
  out.addFrames(plist, frames);
}

void buildFontEntry(const Recipe& r, Output& out) {
  if (r.painter == "alias") {
    // The system-font name maps to an installed file; nothing is shipped under a borrowed name.
    out.addAlias(r.name + "=" + fontFileForFace(r));
    return;
  }
  if (r.painter != "font") r.fail("fonts are made by 'font' or 'alias', not '" + r.painter + "'");
  // "font_24pt_green.fnt" yields the stem "font_24pt_green", and the page is stored beside it as
  // .png. A name without a dot is used whole.
  std::string stem = r.name.substr(0, r.name.find_last_of('.'));
  BuiltFont font = buildFont(fontSpecFromRecipe(r), stem + ".png", r.where());
  out.writePicture(stem + ".png", font.page, "fonts");
  out.writeText(r.name, font.fntText, r.where());
}

void buildSound(const Recipe& r, Output& out) {
  SoundClip clip = soundPainters().make(r);
  // The inventory gets the shipped name, which is the one on disk, rather than the recipe's name.
  std::string name = shippedSoundName(r.name);
  writeOgg(out.path(name), clip, r.where());
  out.wrote(name);
}

// Long jobs first so two cores finish together.
void collectJobs(const std::vector<RecipeGroup>& groups, std::vector<Job>& jobs) {
  // The jobs hold references to the groups and their entries, so the vector must stay alive and
  // unchanged until runJobs returns.
  for (const auto& g : groups) {
    if (g.kind == "sounds") {
      for (const Recipe& r : g.entries) jobs.push_back([&r](Output& out) { buildSound(r, out); });
    } else if (g.kind == "atlas") {
      jobs.push_back([&g](Output& out) { buildAtlas(g, out); });
    } else if (g.kind == "images") {
      for (const Recipe& r : g.entries)
        jobs.push_back([&r](Output& out) { out.writePicture(r.name, picturePainters().make(r), "images"); });
    } else if (g.kind == "fonts") {
      for (const Recipe& r : g.entries) jobs.push_back([&r](Output& out) { buildFontEntry(r, out); });
    } else if (g.kind == "emitters") {
      for (const Recipe& r : g.entries)
        jobs.push_back([&r](Output& out) { out.writeText(r.name, emitterPlist(r), r.where()); });
    } else if (g.kind != "required") {
      // Thrown while jobs are still being collected, so an unknown kind stops the run before any
      // asset is made.
      throw RecipeError(groupWhere(g) + ": unknown recipe kind '" + g.kind + "'");
    }
  }
}

void runJobs(const std::vector<Job>& jobs, Output& out, int threads) {
  std::atomic<size_t> next{0};
  auto worker = [&] {
    // The atomic increment hands each index to exactly one worker, whichever is free next.
    for (size_t i; (i = next++) < jobs.size();) {
      // After a failure no further job is started, though those already running are finished.
      if (!out.error().empty()) return;
      try {
        jobs[i](out);
      } catch (const std::exception& e) {
        // An exception leaving a thread function would terminate the program, so it is stored here
        // and thrown again by runGenerator.
        out.fail(e.what());
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
}

std::vector<RecipeGroup> loadGroups(const std::string& dir) {
  std::vector<std::string> paths;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".txt") paths.push_back(e.path().string());
  // Directory iteration has no defined order; sorting makes the job order the same on each run.
  // The stable sort further down keeps this order within the sounds and within the rest.
  std::sort(paths.begin(), paths.end());
  std::vector<RecipeGroup> groups;
  for (const auto& p : paths) groups.push_back(loadRecipeFile(p));
  // Sounds (music above all) take longest; start them first.
  std::stable_sort(groups.begin(), groups.end(), [](const RecipeGroup& a, const RecipeGroup& b) {
    return a.kind == "sounds" && b.kind != "sounds";
  });
  return groups;
}

}  // namespace

int runGenerator(const GeneratorOptions& options) {
  auto started = std::chrono::steady_clock::now();
  try {
    fs::create_directories(options.outDir);
    std::vector<RecipeGroup> groups = loadGroups(options.recipeDir);
    std::vector<Job> jobs;
    collectJobs(groups, jobs);
    Output out(options.outDir);
    // hardware_concurrency may return 0 when the count is unknown, and the minimum of 2 covers
    // that too.
    int threads = options.threads > 0 ? options.threads : std::max(2u, std::thread::hardware_concurrency());
    runJobs(jobs, out, threads);
    if (!out.error().empty()) throw RecipeError(out.error());

    auto& aliases = out.aliases();
    // Aliases arrive in whatever order the threads finish, so they are sorted to give the same
    // file each time.
    std::sort(aliases.begin(), aliases.end());
    std::string aliasText;
    for (const auto& a : aliases) aliasText += a + "\n";
    out.writeText("fonts.alias", aliasText, "fonts.alias");
    // The sheets are complete before the loop saves them, so the thumbnails added by writePicture
    // do not end up on them.
    std::vector<Canvas> sheets = makeContactSheets(out.thumbnails());
    for (size_t i = 0; i < sheets.size(); ++i)
      out.writePicture("contact_sheet_" + std::to_string(i + 1) + ".png", sheets[i], "review");
    // Entered early so that the inventory passed to manifestText already holds the manifest;
    // writeText would add it only afterwards.
    out.inventory().files.insert("manifest.txt");
    out.writeText("manifest.txt", manifestText(out.inventory()), "manifest");
    // Runs last, so a missing required asset gives exit code 1 with the generated files already in
    // place.
    for (const auto& g : groups)
      if (g.kind == "required") checkRequired(g, out.inventory());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("assetgen: assets written to %s in %.1f s\n", options.outDir.c_str(), seconds);
  return 0;
}

}  // namespace assetgen
