#pragma once
// The game's sound interface. `Audio` counts effect preloads per name and forwards to a backend:
// null (no device), recording (tests) or the desktop's OpenAL one.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual void preloadEffect(const std::string& file) = 0;
  virtual void unloadEffect(const std::string& file) = 0;
  // Returns an id for stopEffect; 0 when nothing plays.
  virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void setEffectsVolume(float v) = 0;
  virtual void preloadMusic(const std::string& file) = 0;
  virtual void playMusic(const std::string& file, bool loop) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float v) = 0;
  // Called once per frame by the host (streaming music, finished sources).
  virtual void update() {}
};

class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  void preloadEffect(const std::string&) override {}
  void unloadEffect(const std::string&) override {}
  unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
  void stopEffect(unsigned) override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void setEffectsVolume(float) override {}
  void preloadMusic(const std::string&) override {}
  void playMusic(const std::string&, bool) override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  void stopMusic() override {}
  void setMusicVolume(float) override {}
};

// Remembers every call, for tests.
class RecordingAudioBackend : public AudioBackend {
 public:
  struct Played {
    std::string file;
    bool loop;
    float pitch, pan, gain;
    unsigned id;
  };
  const char* name() const override { return "recording"; }
  void preloadEffect(const std::string& f) override {
    calls.push_back("preload " + f);
    loaded.push_back(f);
  }
  void unloadEffect(const std::string& f) override;
  unsigned playEffect(const std::string& f, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override { calls.push_back("stop " + std::to_string(id)); }
  void pauseAllEffects() override { calls.emplace_back("pauseAllEffects"); }
  void resumeAllEffects() override { calls.emplace_back("resumeAllEffects"); }
  void setEffectsVolume(float v) override { calls.push_back("effectsVolume " + std::to_string(v)); }
  void preloadMusic(const std::string& f) override { calls.push_back("preloadMusic " + f); }
  void playMusic(const std::string& f, bool loop) override;
  void pauseMusic() override { calls.emplace_back("pauseMusic"); }
  void resumeMusic() override { calls.emplace_back("resumeMusic"); }
  void stopMusic() override { calls.emplace_back("stopMusic"); }
  void setMusicVolume(float v) override { calls.push_back("musicVolume " + std::to_string(v)); }

  std::vector<std::string> calls;
  std::vector<Played> effects;
  std::vector<std::string> loaded;  // preloaded and not unloaded, in order
  std::string music;
  bool musicLoop = false;
  unsigned nextId = 1;
};

class Audio {
 public:
  static Audio& instance();
  // Installs a backend (null when given nothing); returns the previous one. The new backend is handed the
  // effects preloaded so far and the current volumes.
  std::unique_ptr<AudioBackend> setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // Preloads are counted per name: the backend unloads only when the last preload is undone.
  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);
  int preloadCount(const std::string& file) const;
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                      float gain = 1);
  void stopEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void setEffectsVolume(float v);
  float getEffectsVolume() const { return effectsVolume_; }
  void preloadBackgroundMusic(const std::string& file);
  void playBackgroundMusic(const std::string& file, bool loop = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void stopBackgroundMusic();
  void setBackgroundMusicVolume(float v);
  float getBackgroundMusicVolume() const { return musicVolume_; }
  bool isBackgroundMusicPlaying() const { return musicPlaying_; }

 private:
  Audio();
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, int> preloads_;
  float effectsVolume_ = 1, musicVolume_ = 1;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;  // paused while playing, so a resume plays again
};

}  // namespace eng
