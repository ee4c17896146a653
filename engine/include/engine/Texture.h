#pragma once
// A picture: straight (not premultiplied) RGBA8 pixels, rows top to bottom. A picture from a file is
// read and decoded when its pixels are first asked for and may let go of them once a backend holds its own
// copy; it reads its file again when they are needed anew (another renderer, a render-context loss).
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
  // The PNG file at `path`, of the size its header gives (`head`: the file's first bytes); read whole and
  // decoded when its pixels are first asked for, so a picture nothing draws is never read or decoded.
  // Null (with a log line) when the header is not a usable PNG's.
  static Texture* createWithPngFile(const std::string& path, const std::vector<uint8_t>& head);
  // A render texture's target: it holds no pixels of its own, the backend makes it transparent.
  static Texture* createRenderTarget(int width, int height);
  // Tells the drawing backend to free its handle, if it made one.
  ~Texture() override;
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return {float(width_), float(height_)}; }
  // Decodes a picture from a file that holds no pixels yet; empty (after one log line) when it cannot.
  const std::vector<uint8_t>& getPixels() const;
  std::vector<uint8_t>& mutablePixels() {
    getPixels();
    markChanged();
    return pixels_;
  }
  // Bytes in memory for this picture now: its decoded pixels.
  size_t bytesHeld() const { return pixels_.size(); }
  // Where the pixels came from (a full path), empty for generated ones.
  const std::string& getSource() const { return source_; }
  // Counts changes, so a backend knows when to upload again.
  uint64_t getVersion() const { return version_; }
  void markChanged() { ++version_; }
  // Reads the source file again; false (and unchanged pixels) when it cannot.
  bool reloadFromSource();
  // A backend that keeps its own copy frees ours once uploaded; only pictures that can read their source
  // again let go (the version stays, nothing changed). `getPixels` reads the source again.
  void releasePixels();
  // After a render-context loss: a picture holding no pixels reads its source when next used; one that
  // holds pixels keeps them, decoded once is enough. Either way the backend uploads anew.
  void reloadForNewContext();
  // A render texture's target: drawn by the backend, its pixels are the backend's.
  bool isRenderTarget() const { return renderTarget_; }
  // Backend's own handle for this texture (e.g. a GPU texture); the engine never looks inside.
  void* backendHandle = nullptr;
  uint64_t backendVersion = 0;

 private:
  Texture(int w, int h, std::vector<uint8_t> rgba, std::string source);
  // Fills `rgba` from PNG bytes of this picture's size; otherwise says why once and refuses this version.
  void decodeInto(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba) const;
  int width_, height_;
  // Decoded on first use, hence mutable: asking for the pixels does not change the picture.
  mutable std::vector<uint8_t> pixels_;
  mutable uint64_t refusedVersion_ = 0;  // the version whose decode failed, so it is not tried every frame
  std::string source_;
  uint64_t version_ = 1;
  bool renderTarget_ = false;
};

// Reads only the header's size, with the same checks as `decodePng`.
bool readPngSize(const std::vector<uint8_t>& bytes, int& width, int& height, std::string& error);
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
  // After a render-context loss: every texture is uploaded anew, from the pixels it holds or, having let
  // them go, from its source (see `Texture::reloadForNewContext`).
  void reloadAllTextures();
  std::vector<Texture*> allTextures() const;

 private:
  TextureCache() = default;
  ~TextureCache();
  std::vector<std::pair<std::string, Texture*>> textures_;  // retained
  bool keepsPages_ = false;
};

}  // namespace eng
