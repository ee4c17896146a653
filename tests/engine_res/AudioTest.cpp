/*
 * Checks how eng::Audio counts preloads, clamps volumes and passes calls on to its backend. The
 * fixture installs a recording backend in the shared Audio instance, and the tests compare what
 * Audio reports with what the backend was told. Because the instance outlives each test, state
 * such as volumes and preload counts has to be put back by the test that changes it.
 */
#include <gtest/gtest.h>

#include "engine/Audio.h"

namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<eng::RecordingAudioBackend>();
    // Audio takes ownership of the backend, so this pointer is valid only as long as that backend
    // lives.
    recording_ = backend.get();
    eng::Audio::instance().setBackend(std::move(backend));
    // Drops whatever installing the backend may have recorded, so tests that compare the full list
    // see their own calls only.
    recording_->calls.clear();
  }
  void TearDown() override { eng::Audio::instance().setBackend(nullptr); }
  eng::Audio& audio() { return eng::Audio::instance(); }
  eng::RecordingAudioBackend* recording_ = nullptr;
};

TEST_F(AudioTest, OneSceneUnloadingNeverDropsAnEffectAnotherPreloaded) {
  audio().preloadEffect("tap.mp3");      // the map
  audio().preloadEffect("tap.mp3");      // the level
  audio().preloadEffect("explode.mp3");  // the level
  // Preloads are counted by file name. The second request for tap.mp3 raises the count to 2 but
  // doesn't reach the backend, which loads each file once.
  EXPECT_EQ(audio().preloadCount("tap.mp3"), 2);
  EXPECT_EQ(recording_->loaded, (std::vector<std::string>{"tap.mp3", "explode.mp3"}));

  audio().unloadEffect("tap.mp3");  // the level leaves
  audio().unloadEffect("explode.mp3");
  EXPECT_EQ(audio().preloadCount("tap.mp3"), 1);
  EXPECT_EQ(recording_->loaded, std::vector<std::string>{"tap.mp3"});

  audio().unloadEffect("tap.mp3");  // the map leaves too
  // The count stays at 0 and doesn't go negative, so a later preload would start again from a
  // clean count.
  audio().unloadEffect("tap.mp3");  // one unload too many changes nothing
  EXPECT_EQ(audio().preloadCount("tap.mp3"), 0);
  EXPECT_TRUE(recording_->loaded.empty());
  // Three preloads and four unloads come down to two of each: the backend hears only of the first
  // holder and the last.
  EXPECT_EQ(recording_->calls, (std::vector<std::string>{"preload tap.mp3", "preload explode.mp3",
                                                         "unload explode.mp3", "unload tap.mp3"}));
}

TEST_F(AudioTest, PlayedEffectsAreRecordedWithTheirParameters) {
  unsigned first = audio().playEffect("tap.mp3");
  unsigned second = audio().playEffect("chime.mp3", true, 1.5f, -0.25f, 0.5f);
  EXPECT_NE(first, second);
  audio().stopEffect(second);
  ASSERT_EQ(recording_->effects.size(), 2u);
  const auto& chime = recording_->effects[1];
  EXPECT_EQ(chime.file, "chime.mp3");
  EXPECT_TRUE(chime.loop);
  EXPECT_FLOAT_EQ(chime.pitch, 1.5f);
  EXPECT_FLOAT_EQ(chime.pan, -0.25f);
  EXPECT_FLOAT_EQ(chime.gain, 0.5f);
  EXPECT_EQ(chime.id, second);
  EXPECT_EQ(recording_->calls.back(), "stop " + std::to_string(second));
}

TEST_F(AudioTest, MusicStateFollowsPlayPauseResumeStop) {
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  // Resuming starts nothing by itself: it has an effect only on paused music. The same holds after
  // the stop further down, which forgets the track.
  audio().resumeBackgroundMusic();  // nothing was playing
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  audio().playBackgroundMusic("level.m4a", true);
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  EXPECT_EQ(recording_->music, "level.m4a");
  EXPECT_TRUE(recording_->musicLoop);
  audio().pauseBackgroundMusic();
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  audio().resumeBackgroundMusic();
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  audio().stopBackgroundMusic();
  audio().resumeBackgroundMusic();
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioTest, VolumesAreClampedAndForwarded) {
  audio().setEffectsVolume(1.5f);
  audio().setBackgroundMusicVolume(-1);
  EXPECT_EQ(audio().getEffectsVolume(), 1);
  EXPECT_EQ(audio().getBackgroundMusicVolume(), 0);
  EXPECT_EQ(recording_->calls, (std::vector<std::string>{"effectsVolume 1.000000", "musicVolume 0.000000"}));
  // Undoes the change for later tests, as the instance is shared. The effects volume was already
  // clamped to 1.
  audio().setBackgroundMusicVolume(1);
}

TEST_F(AudioTest, ANewBackendGetsThePreloadsSoFar) {
  audio().preloadEffect("tap.mp3");
  auto next = std::make_unique<eng::RecordingAudioBackend>();
  eng::RecordingAudioBackend* nextRaw = next.get();
  // The old backend is handed back and kept here, so recording_ still points to a live object in
  // the next comparison.
  std::unique_ptr<eng::AudioBackend> previous = audio().setBackend(std::move(next));
  EXPECT_EQ(previous.get(), recording_);
  EXPECT_EQ(nextRaw->loaded, std::vector<std::string>{"tap.mp3"});
  recording_ = nextRaw;
  // One unload empties the new backend, which shows that the count of 1 came along with the
  // preload.
  audio().unloadEffect("tap.mp3");
  EXPECT_TRUE(nextRaw->loaded.empty());
  EXPECT_STREQ(audio().backend().name(), "recording");
}

}  // namespace
