// Shard particles: each particle walks its kind's picture sequence at the frame interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Notifications.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "particle_nodes/ParticleSystemAnim.h"

namespace {

// Picture i of every kind is the 4x8 pixel cell at (4 i, 2) of a 512x16 texture.
constexpr int kTextureWidth = 512;
constexpr int kTextureHeight = 16;
// 512 / 4 gives 128 cells in the row, enough for the 70 pictures of the red and yellow kinds.
constexpr float kCellWidth = 4;
// An offset of 2 puts the cell off the middle of the 16 rows, so a flipped v cannot pass by
// symmetry: the cell spans 0.125 to 0.625, its mirror image 0.375 to 0.875.
constexpr float kCellTop = 2;
constexpr float kCellHeight = 8;
constexpr float kThirtieth = 1.0f / 30;
// A first step long enough for the emitter to give birth to its particle.
constexpr float kBirth = 0.01f;

class ParticleSystemAnimTest : public ::testing::Test {
 protected:
  // Effects draws are scripted to return 0, the bottom of the range, so the tests do not depend on
  // chance. A test that needs another start picture installs its own script.
  void SetUp() override {
    eng::Director::instance().reset();
    texture = eng::Texture::createWithPixels(kTextureWidth, kTextureHeight,
                                             std::vector<uint8_t>(kTextureWidth * kTextureHeight * 4, 255));
    // The fixture keeps a raw pointer, and a test may drain the pool while it is in use, so it
    // holds its own reference until TearDown.
    texture->retain();
    eng::setRandomSource(eng::RandomStream::Effects, [] { return 0u; });
  }
  void TearDown() override {
    eng::SpriteFrameCache::instance().removeAll();
    texture->release();
    // An empty function takes the script away again, so it cannot leak into a later test.
    eng::setRandomSource(eng::RandomStream::Effects, {});
    eng::Director::instance().reset();
    eng::AutoreleasePool::instance().drain();
  }

  void addPictures(explode_type kind) {
    // `partCount` holds the index of the last picture, not the number of pictures, hence the `<=`
    // below. For explode_puff it is 9, which makes the ten names puff_000.png to puff_009.png.
    const int last = ParticleSystemAnim::partCount[static_cast<size_t>(kind)];
    for (int i = 0; i <= last; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s_%03d.png",
                    ParticleSystemAnim::typeNames[static_cast<size_t>(kind)], i);
      eng::SpriteFrame* frame = eng::SpriteFrame::create(
          texture, eng::Rect(kCellWidth * float(i), kCellTop, kCellWidth, kCellHeight), false, {},
          {kCellWidth, kCellHeight});
      eng::SpriteFrameCache::instance().addSpriteFrame(frame, name);
    }
  }

  // One long-lived particle, born in the first update.
  ParticleSystemAnim* systemWith(int particles, float life, float emissionRate) {
    // The pool owns the new system, so the returned pointer is good only until the next drain
    // unless the caller retains it or adds it to a parent.
    ParticleSystemAnim* system = ParticleSystemAnim::create();
    eng::EmitterConfig config;
    config.maxParticles = particles;
    config.life = life;
    config.emissionRate = emissionRate;
    config.startSize = 10;
    system->initWithConfig(config);
    system->setTexture(texture);
    return system;
  }
  ParticleSystemAnim* oneParticleSystem(explode_type kind, float interval, int randomStart = 0) {
    // The capacity of 1 keeps the particle under test in slot 0. At 1000 births a second the 0.01
    // s of kBirth is ample for it to appear, and a life of 1000 s outlasts the updates of these
    // tests.
    ParticleSystemAnim* system = systemWith(1, 1000, 1000);
    system->setType(kind);
    system->setFrameInterval(interval);
    // This is the number of pictures the start is drawn from, so 10 allows 0 to 9. With the
    // default 0 the particle starts at picture 0.
    system->setRandomFrame(randomStart);
    return system;
  }

  // Slot 0 means something only after the first update has given birth to the particle.
  static const eng::Particle& particle(const ParticleSystemAnim* system) { return system->getParticles()[0]; }

  // The picture the first quad shows, from its left texture coordinate; -1 for the whole texture.
  static int shownPicture(const ParticleSystemAnim* system) {
    const eng::Vertex& bottomLeft = system->getQuadVertices()[0];
    const eng::Vertex& topRight = system->getQuadVertices()[3];
    // Picture 0 also starts at u = 0, so the right edge has to be checked too: it is 4 / 512 for
    // picture 0 and 1 for the whole texture.
    if (topRight.uv.x == 1.0f && bottomLeft.uv.x == 0.0f) return -1;
    // Rounding absorbs float error: u = 36 / 512 comes back as 36 / 4 = picture 9.
    return static_cast<int>(std::lround(bottomLeft.uv.x * kTextureWidth / kCellWidth));
  }

  eng::Texture* texture = nullptr;
};

TEST_F(ParticleSystemAnimTest, ALongFrameLosesEveryIntervalButAdvancesOnePicture) {
  addPictures(explode_red);
  ParticleSystemAnim* system = oneParticleSystem(explode_red, kThirtieth);
  system->update(kBirth);
  ASSERT_EQ(system->getParticleCount(), 1);
  ASSERT_EQ(particle(system).frameIndex, 0);

  // The timer holds 0.01 from birth and reaches 0.11. Three intervals, 0.1 s, are taken off and
  // 0.01 stays, yet the picture moves on by one, not three.
  system->update(0.1f);  // three intervals and a bit
  EXPECT_EQ(particle(system).frameIndex, 1);
  EXPECT_NEAR(particle(system).frameTimer, kBirth + 0.1f - 3 * kThirtieth, 1e-4);
  EXPECT_EQ(shownPicture(system), 1);
}

TEST_F(ParticleSystemAnimTest, EveryKindShowsItsPicturesInTurnAndWrapsToTheFirst) {
  struct Case {
    explode_type kind;
    int pictures;
  };
  // For a kind with 12 pictures, thirteen are recorded, the birth picture and one for each update:
  // 0 to 11, then 0 again.
  for (Case c : {Case{explode_red, 70}, Case{explode_yellow, 70}, Case{explode_big_red, 44},
                 Case{explode_puff_big, 12}, Case{explode_puff, 10}}) {
    addPictures(c.kind);
    ParticleSystemAnim* system = oneParticleSystem(c.kind, kThirtieth);
    system->update(kBirth);
    std::vector<int> shown{shownPicture(system)};
    for (int i = 0; i < c.pictures; ++i) {
      // The 0.01 s left over from birth keeps the timer clearly past the interval at each step, so
      // rounding cannot hold back a picture.
      system->update(kThirtieth);
      shown.push_back(shownPicture(system));
    }
    std::vector<int> expected;
    for (int i = 0; i < c.pictures; ++i) expected.push_back(i);
    expected.push_back(0);
    EXPECT_EQ(shown, expected) << "kind " << c.kind;
  }
}

TEST_F(ParticleSystemAnimTest, TextureCoordinatesComeFromTheFrameWithVInverted) {
  addPictures(explode_puff);
  ParticleSystemAnim* system = oneParticleSystem(explode_puff, kThirtieth, 10);
  // Start picture: the scripted draw 0xFFFFFFFF is the top of the range, picture 9.
  eng::setRandomSource(eng::RandomStream::Effects, [] { return 0xFFFFFFFFu; });
  // The start picture is drawn during this step, so the scripted draw has to be installed before
  // it.
  system->update(kBirth);
  ASSERT_EQ(particle(system).frameIndex, 9);
  const std::vector<eng::Vertex>& quad = system->getQuadVertices();
  // Picture 9 spans pixels 36 to 40 across and 2 to 10 down. The bottom vertices take the larger
  // v, 10 / 16, and the top ones 2 / 16.
  const float left = 9 * kCellWidth / kTextureWidth, right = 10 * kCellWidth / kTextureWidth;
  const float top = kCellTop / kTextureHeight, bottom = (kCellTop + kCellHeight) / kTextureHeight;
  EXPECT_FLOAT_EQ(quad[0].uv.x, left);  // bottom left
  EXPECT_FLOAT_EQ(quad[0].uv.y, bottom);
  EXPECT_FLOAT_EQ(quad[1].uv.x, right);  // bottom right
  EXPECT_FLOAT_EQ(quad[1].uv.y, bottom);
  EXPECT_FLOAT_EQ(quad[2].uv.x, left);  // top left
  EXPECT_FLOAT_EQ(quad[2].uv.y, top);
  EXPECT_FLOAT_EQ(quad[3].uv.x, right);  // top right
  EXPECT_FLOAT_EQ(quad[3].uv.y, top);

  system->update(kThirtieth);  // kind 7 after its last picture, 9, shows 0
  EXPECT_EQ(particle(system).frameIndex, 0);
  EXPECT_EQ(shownPicture(system), 0);
}

TEST_F(ParticleSystemAnimTest, ANewbornParticleShowsItsRandomStartPictureWithAnEmptyTimer) {
  addPictures(explode_green);
  struct Case {
    uint32_t draw;
    int start;
  };
  // 0x80000000 is half of the 32-bit range; half of 69 is 34.5, which is cut to 34. The largest
  // draw stays inside the range, at 68.
  for (Case c : {Case{0u, 0}, Case{0x80000000u, 34}, Case{0xFFFFFFFFu, 68}}) {
    eng::setRandomSource(eng::RandomStream::Effects, [c] { return c.draw; });
    ParticleSystemAnim* system = oneParticleSystem(explode_green, kThirtieth, 69);
    system->update(kBirth);
    EXPECT_EQ(particle(system).frameIndex, c.start);
    EXPECT_FLOAT_EQ(particle(system).frameTimer, kBirth) << "the timer starts empty at birth";
    EXPECT_EQ(shownPicture(system), c.start) << "not the whole texture";
  }
}

// The red pictures are in the cache, so in the rows of that kind a missing picture cannot be what
// stops the animation. Kind 8 is the first value past explode_puff, which is 7.
TEST_F(ParticleSystemAnimTest, NoAnimationWithoutAPositiveIntervalAKnownKindOrWhenBatched) {
  addPictures(explode_red);
  struct Case {
    const char* name;
    explode_type kind;
    float interval;
    bool batched;
  };
  for (Case c :
       {Case{"zero interval", explode_red, 0, false}, Case{"negative interval", explode_red, -1, false},
        Case{"kind outside the tables", static_cast<explode_type>(8), kThirtieth, false},
        Case{"negative kind", static_cast<explode_type>(-1), kThirtieth, false},
        Case{"batched", explode_red, kThirtieth, true}}) {
    ParticleSystemAnim* system = oneParticleSystem(c.kind, c.interval);
    system->setBatched(c.batched);
    system->update(kBirth);
    // Five seconds hold 150 intervals of a thirtieth, so an animation that ran after all would
    // show in the index.
    system->update(5.0f);
    EXPECT_EQ(particle(system).frameIndex, 0) << c.name;
    EXPECT_EQ(shownPicture(system), -1) << c.name << ": the quad keeps the whole texture";
  }
}

TEST_F(ParticleSystemAnimTest, APictureMissingFromTheCacheKeepsTheQuad) {
  addPictures(explode_puff);
  ParticleSystemAnim* system = oneParticleSystem(explode_puff, kThirtieth);
  system->update(kBirth);
  ASSERT_EQ(shownPicture(system), 0);
  // Only "puff_000".."puff_009" exist; a big puff's pictures are unknown.
  system->setType(explode_puff_big);
  // The index advances even though the new kind's picture cannot be found; only the quad stays
  // behind, with the coordinates of picture 0.
  system->update(kThirtieth);
  EXPECT_EQ(particle(system).frameIndex, 1);
  EXPECT_EQ(shownPicture(system), 0);
}

TEST_F(ParticleSystemAnimTest, BurstsOnceAndGoesWithItsLastShard) {
  eng::Scene* scene = eng::Scene::create();
  eng::Director::instance().runWithScene(scene);
  // As a broken brick's shards: all out in the first frame, two seconds of life, eight of emitter.
  ParticleSystemAnim* burst = systemWith(12, 2, 1e9f);
  // The emitter's eight seconds outlast the two-second shards. If it went on emitting, new shards
  // would appear when the first ones die, within the 150 frames below.
  burst->config().duration = 8;
  burst->setAutoRemoveOnFinish(true);
  // The system takes itself out of the scene when it finishes. This reference keeps it alive for
  // the checks after the loop.
  eng::RefPtr<ParticleSystemAnim> kept(burst);
  scene->addChild(burst);
  int mostAlive = 0, bornLater = 0;
  for (int frame = 0; frame < 150; ++frame) {  // two and a half seconds
    const int before = burst->getParticleCount();
    eng::Director::instance().mainLoop(1.0f / 60);
    mostAlive = std::max(mostAlive, burst->getParticleCount());
    // The opening frames are left out because the burst itself raises the count there. After them
    // a rise can only be a new birth.
    if (frame > 10 && burst->getParticleCount() > before) ++bornLater;
  }
  EXPECT_EQ(mostAlive, 12);
  EXPECT_EQ(bornLater, 0);
  EXPECT_EQ(burst->getParticleCount(), 0);
  EXPECT_EQ(burst->getParent(), nullptr);
}

TEST_F(ParticleSystemAnimTest, ListensForTheForegroundUntilDestroyed) {
  eng::NotificationCenter& centre = eng::NotificationCenter::instance();
  // Counts are compared with this starting value, so observers registered elsewhere do not matter.
  const int before = centre.observerCount(eng::kEventComeToForeground);
  ParticleSystemAnim* system = ParticleSystemAnim::create();
  EXPECT_EQ(system->getTotalParticles(), 150);
  EXPECT_EQ(centre.observerCount(eng::kEventComeToForeground), before + 1);
  centre.postNotification(eng::kEventComeToForeground);
  // Each particle's quad is two triangles, so six indices, and they must still be complete after
  // the notification.
  EXPECT_EQ(system->getIndices().size(), 150u * 6);
  eng::AutoreleasePool::instance().drain();  // the last reference goes
  EXPECT_EQ(centre.observerCount(eng::kEventComeToForeground), before);
  centre.postNotification(eng::kEventComeToForeground);  // reaches no destroyed system
}

}  // namespace
