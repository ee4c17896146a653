#pragma once
// Sound on OpenAL Soft: effects from fully decoded buffers on a pool of sources, music streamed.
#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "openal/MusicStream.h"

namespace eng::openal {

class OpenAlAudioBackend : public AudioBackend {
 public:
  // Null (with a log line) when no output device opens.
  static std::unique_ptr<OpenAlAudioBackend> open();
  ~OpenAlAudioBackend() override;

  const char* name() const override { return "openal"; }
  void preloadEffect(const std::string& file) override;
  void unloadEffect(const std::string& file) override;
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float v) override;
  void preloadMusic(const std::string& file) override;
  void playMusic(const std::string& file, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  void setMusicVolume(float v) override;
  void update() override;

  // What OpenAL reports for a playing effect, read back from its source.
  struct EffectState {
    bool playing, paused, looping;
    float pitch, gain, pan;
  };
  std::optional<EffectState> effectState(unsigned id) const;
  int loadedEffectCount() const { return int(buffers_.size()); }
  const MusicStream& music() const { return *music_; }
  const char* deviceName() const;

  static constexpr int kVoices = 32;

 private:
  struct Voice {
    ALuint source = 0;
    unsigned id = 0;  // 0: free
    std::string path;
    float gain = 1;
    bool pausedByAll = false;
  };
  OpenAlAudioBackend(ALCdevice* device, ALCcontext* context);
  ALuint bufferFor(const std::string& file);
  Voice* voiceFor(unsigned id);
  Voice* freeVoice();
  void release(Voice& voice);

  ALCdevice* device_;
  ALCcontext* context_;
  std::vector<Voice> voices_;
  std::map<std::string, ALuint> buffers_;     // by resolved path
  std::map<std::string, std::string> paths_;  // sound name -> resolved path
  std::unique_ptr<MusicStream> music_;
  std::string musicPath_;
  float effectsVolume_ = 1, musicVolume_ = 1;
  unsigned nextId_ = 1;
};

// OpenAL when a device opens (the desktop's, a phone's), else the null backend (one log line).
std::unique_ptr<AudioBackend> createDeviceAudioBackend();

}  // namespace eng::openal
