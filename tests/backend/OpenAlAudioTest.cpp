// The OpenAL backend on OpenAL Soft's null output device, with sounds written for the test by libsndfile.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "openal/OpenAlAudioBackend.h"
#include "openal/SoundFiles.h"

namespace {

using eng::openal::OpenAlAudioBackend;
namespace fs = std::filesystem;

// The length is given in frames: 61 seconds at 8000 makes 488000 of them, and two channels double
// that to 976000 samples. An ASSERT can stand here because the function returns void, but it
// leaves only this function, so the caller carries on.
void writeTone(const fs::path& path, int format, double seconds, int channels, int rate = 22050) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  std::vector<float> samples(size_t(seconds * rate) * size_t(channels));
  // Dividing by the channel count turns a sample index into a frame index, so in stereo samples 0
  // and 1 are both frame 0 and the two channels are equal.
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.3f * std::sin(float(i / size_t(channels)) * 0.05f);
  // The call counts frames, not samples, hence the division; passing the sample count of a stereo
  // tone would read past the vector's end.
  sf_writef_float(f, samples.data(), sf_count_t(samples.size() / size_t(channels)));
  sf_close(f);
}

constexpr int kOgg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;

// The sounds are written once for a suite, while the backend is opened for each test, so no voice
// or volume setting carries over in audio_. A suite derived from this class writes and removes the
// directory again for itself.
class OpenAlAudio : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // No sound card needed: OpenAL Soft mixes into its null device.
    setenv("ALSOFT_DRIVERS", "null", 1);
    // The process id keeps test processes running side by side from removing each other's sounds.
    dir_ = fs::temp_directory_path() / ("qv-openal-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    writeTone(dir_ / "tap.ogg", kOgg, 0.3, 1);
    writeTone(dir_ / "wide.ogg", kOgg, 0.3, 2);
    writeTone(dir_ / "chime.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.1, 1);
    writeTone(dir_ / "blip.ogg", kOgg, 0.05, 2);
    // 61 seconds is far more than the stream's buffers are meant to hold; the low rate keeps the
    // file at 488000 frames instead of 1345050.
    writeTone(dir_ / "theme.ogg", kOgg, 61, 2, 8000);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  void SetUp() override {
    eng::Files::instance().setSearchPaths({dir_.string()});
    // A null here fails SetUp, and googletest then skips the test body, so the tests use audio_
    // without checking it.
    audio_ = OpenAlAudioBackend::open();
    ASSERT_NE(audio_, nullptr) << "OpenAL Soft's null device did not open";
  }
  // Static because SetUpTestSuite runs before any fixture object exists.
  static fs::path dir_;
  std::unique_ptr<OpenAlAudioBackend> audio_;
};
fs::path OpenAlAudio::dir_;

TEST_F(OpenAlAudio, AnEffectPlaysWithItsPitchGainAndPan) {
  // Asked for as mp3 although tap.ogg is what exists. It loops, so the 0.3 second sound cannot end
  // before its state is read.
  unsigned id = audio_->playEffect("tap.mp3", true, 1.5f, -0.5f, 0.8f);
  ASSERT_NE(id, 0u);
  auto state = audio_->effectState(id);
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->playing);
  EXPECT_TRUE(state->looping);
  EXPECT_FLOAT_EQ(state->pitch, 1.5f);
  EXPECT_FLOAT_EQ(state->gain, 0.8f);
  EXPECT_FLOAT_EQ(state->pan, -0.5f);
}

TEST_F(OpenAlAudio, StereoEffectsAreMixedToMonoSoTheyPan) {
  // OpenAL positions mono buffers only and plays stereo ones unplaced, so a two-channel file has
  // to be mixed down before a pan can be heard.
  unsigned id = audio_->playEffect("wide.m4a", true, 1, 1, 1);
  ASSERT_NE(id, 0u);
  EXPECT_FLOAT_EQ(audio_->effectState(id)->pan, 1.0f);
}

TEST_F(OpenAlAudio, StopByIdStopsOnlyThatEffect) {
  unsigned a = audio_->playEffect("tap.mp3", true, 1, 0, 1);
  unsigned b = audio_->playEffect("tap.mp3", true, 1, 0, 1);
  ASSERT_NE(a, b);
  audio_->stopEffect(a);
  EXPECT_FALSE(audio_->effectState(a));
  ASSERT_TRUE(audio_->effectState(b));
  EXPECT_TRUE(audio_->effectState(b)->playing);
  audio_->stopEffect(a);  // twice is harmless
  // 0 is what playEffect returns when nothing plays, so a caller may hand it straight back.
  audio_->stopEffect(0);
}

TEST_F(OpenAlAudio, EffectsVolumeScalesEveryPlayingEffect) {
  unsigned id = audio_->playEffect("tap.mp3", true, 1, 0, 0.8f);
  audio_->setEffectsVolume(0.5f);
  // The effect's own gain is kept apart from the common volume: 0.8 times 0.5 is 0.4 here, and the
  // effect started later gets 1.0 times 0.5.
  EXPECT_FLOAT_EQ(audio_->effectState(id)->gain, 0.4f);
  unsigned later = audio_->playEffect("tap.mp3", true, 1, 0, 1.0f);
  EXPECT_FLOAT_EQ(audio_->effectState(later)->gain, 0.5f);
}

TEST_F(OpenAlAudio, PauseAllAndResumeAll) {
  unsigned id = audio_->playEffect("tap.mp3", true, 1, 0, 1);
  audio_->pauseAllEffects();
  EXPECT_TRUE(audio_->effectState(id)->paused);
  audio_->update();  // a paused effect is not mistaken for a finished one
  ASSERT_TRUE(audio_->effectState(id));
  audio_->resumeAllEffects();
  EXPECT_TRUE(audio_->effectState(id)->playing);
}

TEST_F(OpenAlAudio, AMissingSoundPlaysNothingAndSaysSo) {
  eng::LogCapture log;
  EXPECT_EQ(audio_->playEffect("nothing_here.mp3", false, 1, 0, 1), 0u);
  EXPECT_TRUE(log.contains("no sound file for 'nothing_here.mp3'"));
}

TEST_F(OpenAlAudio, PreloadDecodesOnceAndUnloadFrees) {
  audio_->preloadEffect("tap.mp3");
  audio_->preloadEffect("tap.m4a");  // the same shipped file
  // Loaded sounds are counted by the file they resolve to, not by the name asked for, so both
  // names share one entry.
  EXPECT_EQ(audio_->loadedEffectCount(), 1);
  unsigned id = audio_->playEffect("tap.mp3", true, 1, 0, 1);
  // OpenAL refuses to delete a buffer that a source still uses, so the looping effect has to be
  // stopped along with the unload.
  audio_->unloadEffect("tap.mp3");
  EXPECT_EQ(audio_->loadedEffectCount(), 0);
  EXPECT_FALSE(audio_->effectState(id)) << "an effect whose sound was unloaded stops";
}

TEST_F(OpenAlAudio, MoreEffectsThanVoicesReuseTheOldestOneShot) {
  std::vector<unsigned> ids;
  for (int i = 0; i < OpenAlAudioBackend::kVoices + 3; ++i)
    ids.push_back(audio_->playEffect("tap.mp3", false, 1, 0, 1));
  for (unsigned id : ids) EXPECT_NE(id, 0u);
  // The id must not start to mean the newer effect that now plays on the same voice.
  EXPECT_FALSE(audio_->effectState(ids[0])) << "the oldest gave its voice away";
  EXPECT_TRUE(audio_->effectState(ids.back()));
}

TEST_F(OpenAlAudio, MusicPlaysPausesResumesAndStops) {
  audio_->playMusic("theme.mp3", true);
  EXPECT_TRUE(audio_->music().isPlaying());
  EXPECT_EQ(fs::path(audio_->music().path()).filename(), "theme.ogg");
  audio_->pauseMusic();
  EXPECT_TRUE(audio_->music().isPaused());
  EXPECT_FALSE(audio_->music().isPlaying());
  audio_->resumeMusic();
  EXPECT_TRUE(audio_->music().isPlaying());
  audio_->stopMusic();
  EXPECT_FALSE(audio_->music().isPlaying());
}

TEST_F(OpenAlAudio, LongMusicStreamsInAFewBuffers) {
  audio_->playMusic("theme.mp3", false);
  ALint queued = 0;
  // Asks OpenAL itself for the queue length instead of relying on the backend's own account.
  alGetSourcei(audio_->music().source(), AL_BUFFERS_QUEUED, &queued);
  EXPECT_EQ(queued, 4) << "a minute of music is never decoded whole";
}

TEST_F(OpenAlAudio, ALoopingTrackShorterThanABufferKeepsFillingFromItsStart) {
  ALint queued = 0;
  audio_->playMusic("blip.mp3", false);
  alGetSourcei(audio_->music().source(), AL_BUFFERS_QUEUED, &queued);
  // 0.05 seconds at 22050 is 1102 frames, which fit in one buffer, and without looping there is
  // nothing left for the others.
  EXPECT_EQ(queued, 1) << "played once, the track fills one buffer";
  audio_->playMusic("blip.mp3", true);
  alGetSourcei(audio_->music().source(), AL_BUFFERS_QUEUED, &queued);
  EXPECT_EQ(queued, 4) << "looped, every buffer is filled by rewinding";
}

struct Resolution {
  const char* name;
  const char* file;  // expected file name, "" when nothing matches
};

class SoundNames : public OpenAlAudio, public ::testing::WithParamInterface<Resolution> {};

TEST_P(SoundNames, ResolveToTheShippedFileOfTheSameStem) {
  // The lookup goes through the search path that SetUp gave to Files, which is why this suite
  // builds on the audio fixture.
  std::string path = eng::openal::resolveSoundFile(GetParam().name);
  EXPECT_EQ(path.empty() ? "" : fs::path(path).filename().string(), GetParam().file) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundNames,
                         ::testing::Values(Resolution{"tap.mp3", "tap.ogg"}, Resolution{"tap.m4a", "tap.ogg"},
                                           Resolution{"tap", "tap.ogg"}, Resolution{"chime.mp3", "chime.wav"},
                                           Resolution{"missing.mp3", ""}, Resolution{"../tap.mp3", ""}));

TEST(DesktopAudio, IsOpenAlWhenADeviceOpens) {
  // This test has no fixture to set the variable, and it must also pass when run alone.
  setenv("ALSOFT_DRIVERS", "null", 1);
  auto backend = eng::openal::createDeviceAudioBackend();
  EXPECT_STREQ(backend->name(), "openal");
}

TEST(DesktopAudio, WithoutADeviceIsTheNullBackendAfterOneLine) {
  // OpenAL Soft reads its driver list once a process, so an earlier test's device would hide this one: the
  // case runs in a process of its own, started afresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child's findings reach the parent only through its exit status and its stderr line, so the
  // three checks are gathered into booleans and printed; a failing run then shows which of them
  // was 0.
  EXPECT_EXIT(
      {
        // A driver list naming no driver OpenAL Soft knows leaves it with no device to open.
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        eng::LogCapture log;
        auto backend = eng::openal::createDeviceAudioBackend();
        const bool isNull = std::string(backend->name()) == "null";
        const bool oneLine = log.lines() == std::vector<std::string>{"Audio: no output device; sound is off"};
        const bool silent = backend->playEffect("tap.mp3", false, 1, 0, 1) == 0u;
        std::fprintf(stderr, "null backend %d, one line %d, silent %d\n", isNull, oneLine, silent);
        std::exit(isNull && oneLine && silent ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "null backend 1, one line 1, silent 1");
}

}  // namespace
