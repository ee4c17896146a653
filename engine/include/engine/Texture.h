#pragma once
// A decoded picture: straight (not premultiplied) RGBA8 pixels kept in memory, so any backend can
// (re)upload it, e.g. after a render-context loss.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace eng {

class Texture : public Ref {
 public:
  // From RGBA8 pixels, rows top to bottom.
  static Texture* createWithPixels(int width, int height, std::vector<uint8_t> rgba, std::string source = "");
  // Decodes PNG bytes; null (with a log line naming `sourceName`) when they are not a valid PNG.
  static Texture* createWithPngBytes(const std::vector<uint8_t>& bytes, const std::string& sourceName);
  // Tells the drawing backend to free its handle, if it made one.
  ~Texture() override;
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return {float(width_), float(height_)}; }
  const std::vector<uint8_t>& getPixels() const { return pixels_; }
  std::vector<uint8_t>& mutablePixels() {
    markChanged();
    return pixels_;
  }
  // Where the pixels came from (a full path), empty for generated ones.
  const std::string& getSource() const { return source_; }
  // Counts changes, so a backend knows when to upload again.
  uint64_t getVersion() const { return version_; }
  void markChanged() { ++version_; }
  // Reads the source file again; false (and unchanged pixels) when it cannot.
  bool reloadFromSource();
  // A backend that keeps its own copy frees ours once uploaded; only pictures that can read their source
  // again let go (the version stays, nothing changed). `getPixels` is then empty until a reload.
  void releasePixels();
  // A render texture's target: drawn by the backend, its pixels are the backend's.
  bool isRenderTarget() const { return renderTarget_; }
  void setRenderTarget(bool on) { renderTarget_ = on; }
  // Backend's own handle for this texture (e.g. a GPU texture); the engine never looks inside.
  void* backendHandle = nullptr;
  uint64_t backendVersion = 0;

 private:
  Texture(int w, int h, std::vector<uint8_t> rgba, std::string source);
  int width_, height_;
  std::vector<uint8_t> pixels_;
  std::string source_;
  uint64_t version_ = 1;
  bool renderTarget_ = false;
};

// Decodes PNG bytes with the simplified libpng API, checking the size before allocating.
bool decodePng(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba,
               std::string& error);
// Encodes RGBA8 rows (top to bottom) as PNG; false with `error` on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

class TextureCache {
 public:
  static TextureCache& instance();
  // Finds the file through the search paths; cached by full path. Null with a log line when missing or bad.
  Texture* addImage(const std::string& fileName);
  // A texture from image bytes under a key of the caller's choice.
  Texture* addImageFromBytes(const std::string& key, const std::vector<uint8_t>& bytes);
  Texture* textureForKey(const std::string& key) const;
  // Drops textures nothing else holds (with pages kept for the run, only those not read from a file).
  void removeUnusedTextures();
  // Pictures read from files stay cached although unused, so each is decoded once per run rather than at
  // every scene that needs it again.
  void setKeepsPagesForTheRun(bool keeps) { keepsPages_ = keeps; }
  void removeAllTextures();
  // After a render-context loss: every texture reads its source again.
  void reloadAllTextures();
  std::vector<Texture*> allTextures() const;

 private:
  TextureCache() = default;
  ~TextureCache();
  std::vector<std::pair<std::string, Texture*>> textures_;  // retained
  bool keepsPages_ = false;
};

}  // namespace eng
