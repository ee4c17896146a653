/*
 * Checks the life of a particle system: births, deaths, movement, quads, texture coordinates,
 * drawing and removal from its parent. Most tests take stillConfig, change the few values they are
 * about, build a system with makeSystem and call update with chosen time steps, then read the
 * count, the particles or the quad vertices. Since the base config has no variance, the expected
 * numbers can be worked out by hand. One test leaves the stepping to the director's frame loop,
 * and two visit the system with a recording renderer to see what is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RecordingRenderer.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace eng {
namespace {

// Endless emitter of still, long-lived white particles, without any variance.
EmitterConfig stillConfig() {
  // Only what differs from the defaults is set. A rate of 4 a second means a birth for every 0.25
  // s, and a life of 100 s outlasts the steps of the tests that keep it. Equal start and end
  // colours stop the colour from drifting.
  EmitterConfig c;
  c.maxParticles = 100;
  c.life = 100;
  c.emissionRate = 4;
  c.startSize = 10;
  c.startColor = c.endColor = {1, 1, 1, 1};
  return c;
}

// Created without slots; initWithConfig then makes room for config.maxParticles.
RefPtr<ParticleSystemQuad> makeSystem(const EmitterConfig& config) {
  RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::createWithTotalParticles(0);
  system->initWithConfig(config);
  return system;
}

Texture* makeTexture(int w, int h) {
  // Four bytes of 255 a pixel, so opaque white. The cast comes first so that the whole product is
  // computed as size_t and not as int.
  return Texture::createWithPixels(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255));
}

class ParticleSystem : public ::testing::Test {
 protected:
  // The fixed seed makes random draws repeat from run to run, which the tests on spread and on
  // mixed lifetimes rely on.
  void SetUp() override { seedRandom(11); }
  void TearDown() override { AutoreleasePool::instance().drain(); }
};

TEST_F(ParticleSystem, EmitsAtTheRateOverTime) {
  RefPtr<ParticleSystemQuad> system = makeSystem(stillConfig());
  // Four a second, in steps of 0.6 s: the count is the whole number of intervals so far.
  const int expected[] = {2, 4, 7, 9, 12};
  // The part of an interval left over carries on to the next step: 1.2 s is 4.8 intervals, so 4,
  // and 1.8 s is 7.2, so 7. If it were dropped, each step would add 2 and the third would stand at
  // 6.
  for (int count : expected) {
    system->update(0.6f);
    EXPECT_EQ(system->getParticleCount(), count);
  }
}

TEST_F(ParticleSystem, DefaultRateFillsTheSystemOverOneLife) {
  EmitterConfig c = stillConfig();
  // Zero asks for the derived rate, maxParticles / life = 10 / 2 = 5 a second. After 1.1 s that is
  // 5.5 intervals, so 5 births.
  c.emissionRate = 0;
  c.maxParticles = 10;
  c.life = 2;  // five a second
  RefPtr<ParticleSystemQuad> system = makeSystem(c);
  system->update(1.1f);
  EXPECT_EQ(system->getParticleCount(), 5);
}

TEST_F(ParticleSystem, NeverExceedsTheTotalEvenWithAHugeRate) {
  EmitterConfig c = stillConfig();
  c.maxParticles = 12;
  c.emissionRate = 4294967284.0f;  // minus twelve read as unsigned: all at once
  RefPtr<ParticleSystemQuad> system = makeSystem(c);
  // This single step is worth some 71 million births; emission has to stop at the 12 slots.
  system->update(1.0f / 60);
  EXPECT_EQ(system->getParticleCount(), 12);
  EXPECT_EQ(system->getTotalParticles(), 12);
}

TEST_F(ParticleSystem, ParticlesDieAtTheEndOfTheirLife) {
  EmitterConfig c = stillConfig();
  c.maxParticles = 5;
  c.life = 1;
  // 0.01 s at this rate is worth 10 births, enough to fill the five slots in one step.
  c.emissionRate = 1000;
  RefPtr<ParticleSystemQuad> system = makeSystem(c);
  system->update(0.01f);
  ASSERT_EQ(system->getParticleCount(), 5);
  // Otherwise new births would refill the slots of the dead and the count would not fall to 0.
  system->stopSystem();
  // Takes the particles to 0.99 s at most, just short of their 1 s life. The next 0.02 s carries
  // them past it.
  system->update(0.98f);
  EXPECT_EQ(system->getParticleCount(), 5);
  system->update(0.02f);
  EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(ParticleSystem, StopSystemStopsEmissionAndResetStartsAgain) {
  RefPtr<ParticleSystemQuad> system = makeSystem(stillConfig());
  system->update(0.6f);
  ASSERT_EQ(system->getParticleCount(), 2);
  system->stopSystem();
  EXPECT_FALSE(system->isActive());
  // Two seconds would bring eight births if emission were still on.
  system->update(2.0f);
  EXPECT_EQ(system->getParticleCount(), 2);

  // The first run left 0.1 s over. Had the reset kept it, the last check here would stand at 1.3 s
  // and 5 births; counted from nothing it is 1.2 s and 4.
  system->resetSystem();
  EXPECT_TRUE(system->isActive());
  // The old particles go at once; the new emission begins from nothing.
  system->update(0.6f);
  EXPECT_EQ(system->getParticleCount(), 2);
  system->update(0.6f);
  EXPECT_EQ(system->getParticleCount(), 4);
}

TEST_F(ParticleSystem, DurationEndsEmission) {
  EmitterConfig c = stillConfig();
  c.duration = 1;
  RefPtr<ParticleSystemQuad> system = makeSystem(c);
  system->update(0.6f);
  EXPECT_TRUE(system->isActive());
  system->update(0.6f);
  EXPECT_FALSE(system->isActive());
  // The number itself is not checked, only that it no longer grows once 1.2 s have passed the 1 s
  // duration.
  int count = system->getParticleCount();
  system->update(0.6f);
  EXPECT_EQ(system->getParticleCount(), count);
}

TEST_F(ParticleSystem, AutoRemoveTakesTheFinishedSystemOutOfItsParent) {
  EmitterConfig c = stillConfig();
  c.duration = 0.5f;
  c.life = 1;
  c.emissionRate = 10;
  RefPtr<Node> parent = Node::create();
  RefPtr<ParticleSystemQuad> system = makeSystem(c);
  system->setAutoRemoveOnFinish(true);
  parent->addChild(system.get());
  // After these two steps emission is over at 0.6 s, but no particle has lived its 1 s. At 1.1 s
  // the later ones are still alive. At 1.7 s even those born last are gone, and only then may the
  // system leave its parent.
  system->update(0.3f);
  system->update(0.3f);
  ASSERT_FALSE(system->isActive());
  ASSERT_GT(system->getParticleCount(), 0);
  EXPECT_EQ(system->getParent(), parent.get());  // particles still in flight
  system->update(0.5f);
  EXPECT_EQ(system->getParent(), parent.get());
  system->update(0.6f);
  // The local RefPtr keeps the system alive after its removal, so it can still be asked.
  EXPECT_EQ(system->getParticleCount(), 0);
  EXPECT_EQ(system->getParent(), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 0);
}

TEST_F(ParticleSystem, InARunningSceneTheFrameLoopDrivesItAndRemovesItWhenDone) {
  Director& director = Director::instance();
  // The director is shared by the process; a reset at both ends keeps scenes from leaking between
  // tests.
  director.reset();
  RefPtr<Scene> scene = Scene::create();
  director.runWithScene(scene.get());
  EmitterConfig c = stillConfig();
  c.duration = 0.25f;
  c.life = 0.5f;
  c.emissionRate = 20;
  ParticleSystemQuad* system = makeSystem(c).get();  // the scene holds the only reference once added
  system->setAutoRemoveOnFinish(true);
  scene->addChild(system, 0, 1147);
  // This frame carries no time, so the births checked below come from the 0.1 s frame.
  director.mainLoop(0);
  director.mainLoop(0.1f);
  EXPECT_GT(system->getParticleCount(), 0);
  // One more second, well past 0.25 s of emission plus 0.5 s of life. The system may be destroyed
  // by now, so the check goes by tag and not through the raw pointer.
  for (int i = 0; i < 10; ++i) director.mainLoop(0.1f);
  EXPECT_EQ(scene->getChildByTag(1147), nullptr);
  director.reset();
}

TEST_F(ParticleSystem, WithoutAutoRemoveAFinishedSystemStays) {
  EmitterConfig c = stillConfig();
  c.duration = 0.1f;
  c.life = 0.2f;
  RefPtr<Node> parent = Node::create();
  RefPtr<ParticleSystemQuad> system = makeSystem(c);
  parent->addChild(system.get());
  // 1.5 s in all, against 0.1 s of emission plus 0.2 s of life.
  for (int i = 0; i < 5; ++i) system->update(0.3f);
  EXPECT_EQ(system->getParent(), parent.get());
}

TEST_F(ParticleSystem, RandomStartFramesStayInRange) {
  EmitterConfig c = stillConfig();
  c.maxParticles = 300;
  // Worth 1000 births in 0.01 s, so the 300 slots fill in one step.
  c.emissionRate = 100000;
  RefPtr<ParticleSystemQuad> system = makeSystem(c);
  system->setRandomFrame(69);
  system->update(0.01f);
  ASSERT_EQ(system->getParticleCount(), 300);
  // Both start just outside 0..68, so the first particle replaces them.
  int lowest = 69, highest = -1;
  for (int i = 0; i < system->getParticleCount(); ++i) {
    const Particle& p = system->getParticles()[i];
    EXPECT_GE(p.frameIndex, 0);
    EXPECT_LE(p.frameIndex, 68);
    // A zero timer marks a newborn; OwnPictureSystem below relies on it.
    EXPECT_EQ(p.frameTimer, 0);
    lowest = std::min(lowest, p.frameIndex);
    highest = std::max(highest, p.frameIndex);
  }
  // 300 draws over 69 pictures reach both ends of the range.
  EXPECT_LT(lowest, 5);
  EXPECT_GT(highest, 63);
}

TEST_F(ParticleSystem, RandomStartFrameAtTheExtremesOfTheRandomSource) {
  // The largest raw value must give 68, the last picture; 69 would be one past the end.
  for (uint32_t raw : {0u, 0xFFFFFFFFu}) {
    setRandomSource(RandomStream::Effects, [raw] { return raw; });
    EmitterConfig c = stillConfig();
    RefPtr<ParticleSystemQuad> system = makeSystem(c);
    system->setRandomFrame(69);
    // 0.3 s holds one interval of 0.25 s, so one birth.
    system->update(0.3f);
    ASSERT_EQ(system->getParticleCount(), 1);
    EXPECT_EQ(system->getParticles()[0].frameIndex, raw == 0 ? 0 : 68);
  }
  // An empty function takes the fake source away; left in place it would feed constants to later
  // tests.
  setRandomSource(RandomStream::Effects, {});
}

TEST_F(ParticleSystem, BirthsDrawOnlyFromTheEffectsStream) {
  int boardDraws = 0;
  setRandomSource(RandomStream::Board, [&boardDraws] {
    ++boardDraws;
    return 0u;
  });
  EmitterConfig c = stillConfig();
  // The variances and the random frame give each birth something to draw, so that a count of zero
  // on the board stream means something.
  c.angleVar = 360;
  c.lifeVar = 1;
  c.posVar = {10, 10};
  RefPtr<ParticleSystemQuad> system = makeSystem(c);
  system->setRandomFrame(9);
  system->update(2);
  EXPECT_GT(system->getParticleCount(), 0);
  EXPECT_EQ(boardDraws, 0);
  // The lambda refers to the local boardDraws and must be gone before that variable is.
  setRandomSource(RandomStream::Board, {});
}

struct QuadCase {
  float spin;
  // Expected corners in bl, br, tl, tr order.
  Vec2 corners[4];
};

class ParticleQuads : public ParticleSystem, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(ParticleQuads, FourCornersAroundTheParticleWithItsSize) {
  const QuadCase& q = GetParam();
  EmitterConfig c = stillConfig();
  c.speed = 100;  // angle 0: along +x
  c.startSpin = c.endSpin = q.spin;
  RefPtr<ParticleSystemQuad> system = makeSystem(c);
  system->setTexture(makeTexture(4, 4));
  system->update(0.3f);  // born in this step, moved 100 * 0.3 = 30
  ASSERT_EQ(system->getParticleCount(), 1);
  EXPECT_NEAR(system->getParticles()[0].pos.x, 30, 1e-3);
  const auto& v = system->getQuadVertices();
  ASSERT_GE(v.size(), 4u);
  // v runs down the picture, so the bottom corners have v 1 and the top ones v 0, in the same
  // order as the expected corners.
  const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(v[k].pos.x, q.corners[k].x, 1e-3) << "corner " << k;
    EXPECT_NEAR(v[k].pos.y, q.corners[k].y, 1e-3) << "corner " << k;
    EXPECT_EQ(v[k].uv, uv[k]) << "corner " << k;
    EXPECT_EQ(v[k].color, (Color4B{255, 255, 255, 255}));
  }
}

// The particle is at (30, 0) with size 10, so its edges lie 5 away on each side: x from 25 to 35,
// y from -5 to 5.
INSTANTIATE_TEST_SUITE_P(Spins, ParticleQuads,
                         ::testing::Values(QuadCase{0, {{25, -5}, {35, -5}, {25, 5}, {35, 5}}},
                                           // A clockwise quarter turn: bottom-left goes to the top-left.
                                           QuadCase{90, {{25, 5}, {25, -5}, {35, 5}, {35, -5}}}));

struct PositionTypeCase {
  ParticlePositionType type;
  Vec2 emitterMove, parentMove;
  Vec2 expectedCentre;  // in the system's node space
};

class ParticlePositionTypes : public ParticleSystem,
                              public ::testing::WithParamInterface<PositionTypeCase> {};

TEST_P(ParticlePositionTypes, MovingTheEmitterAfterBirth) {
  const PositionTypeCase& pc = GetParam();
  RefPtr<Node> parent = Node::create();
  RefPtr<ParticleSystemQuad> system = makeSystem(stillConfig());
  system->setPositionType(pc.type);
  parent->addChild(system.get());
  system->update(0.3f);
  ASSERT_EQ(system->getParticleCount(), 1);
  system->setPosition(pc.emitterMove);
  parent->setPosition(pc.parentMove);
  // A stopped system still updates its live particles; this short step recomputes the quad after
  // the moves.
  system->stopSystem();
  system->update(0.01f);
  const auto& v = system->getQuadVertices();
  // Vertices 0 and 3 are opposite corners, so their mean is the centre of the quad.
  EXPECT_NEAR((v[0].pos.x + v[3].pos.x) / 2, pc.expectedCentre.x, 1e-3);
  EXPECT_NEAR((v[0].pos.y + v[3].pos.y) / 2, pc.expectedCentre.y, 1e-3);
}

// Free particles stay put in the world, so a move of the emitter or of the parent shows as the
// opposite shift in node space. Relative ones are fixed in the parent's space: the emitter's 20
// gives -20, but the parent's 30 changes nothing. Grouped ones go along with both.
INSTANTIATE_TEST_SUITE_P(
    Types, ParticlePositionTypes,
    ::testing::Values(PositionTypeCase{ParticlePositionType::Free, {20, 0}, {0, 0}, {-20, 0}},
                      PositionTypeCase{ParticlePositionType::Free, {0, 0}, {0, 30}, {0, -30}},
                      PositionTypeCase{ParticlePositionType::Relative, {20, 0}, {0, 0}, {-20, 0}},
                      PositionTypeCase{ParticlePositionType::Relative, {0, 0}, {0, 30}, {0, 0}},
                      PositionTypeCase{ParticlePositionType::Grouped, {20, 0}, {0, 30}, {0, 0}}));

TEST_F(ParticleSystem, RadiusModeCirclesTheCentre) {
  EmitterConfig c = stillConfig();
  c.mode = EmitterMode::Radius;
  c.startRadius = 50;
  c.endRadius = 50;
  c.rotatePerSecond = 90;
  c.angle = 0;
  RefPtr<ParticleSystemQuad> system = makeSystem(c);
  system->update(0.3f);
  ASSERT_EQ(system->getParticleCount(), 1);
  system->stopSystem();
  // Start and end radius are equal, so the distance from the centre has to stay 50 while the
  // particle turns for one second. Stopping first keeps later births out.
  for (int i = 0; i < 4; ++i) {
    system->update(0.25f);
    EXPECT_NEAR(system->getParticles()[0].pos.length(), 50, 1e-2);
  }
}

TEST_F(ParticleSystem, DisplayFrameWithAnOffsetIsRefused) {
  RefPtr<ParticleSystemQuad> system = makeSystem(stillConfig());
  Texture* whole = makeTexture(4, 4);
  system->setTexture(whole);
  Texture* other = makeTexture(8, 8);
  // A 4x4 region of a 6x4 picture, shifted by (1, 0). The refusal must come before the frame's
  // texture is taken over, so the system keeps the one it had.
  RefPtr<SpriteFrame> trimmed = SpriteFrame::create(other, Rect(0, 0, 4, 4), false, Vec2(1, 0), Size(6, 4));
  LogCapture log;
  system->setDisplayFrame(trimmed.get());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("QuadParticle only supports SpriteFrames with no offsets"));
  EXPECT_EQ(system->getTexture(), whole);
}

TEST_F(ParticleSystem, DisplayFrameSetsTheQuadTextureCoordinates) {
  RefPtr<ParticleSystemQuad> system = makeSystem(stillConfig());
  Texture* atlas = makeTexture(4, 4);
  RefPtr<SpriteFrame> frame = SpriteFrame::create(atlas, Rect(2, 0, 2, 2), false, Vec2(), Size(2, 2));
  system->setDisplayFrame(frame.get());
  EXPECT_EQ(system->getTexture(), atlas);
  const auto& v = system->getQuadVertices();
  // Four vertices for each of the 100 slots. No update has run, so no particle is alive yet.
  ASSERT_EQ(v.size(), 400u);
  // Every slot, live or not, takes the frame: u 0.5..1, v 0..0.5 (v down, so the bottom edge is 0.5).
  for (size_t slot : {size_t(0), size_t(99)}) {
    EXPECT_EQ(v[slot * 4 + 0].uv, Vec2(0.5f, 0.5f));
    EXPECT_EQ(v[slot * 4 + 1].uv, Vec2(1, 0.5f));
    EXPECT_EQ(v[slot * 4 + 2].uv, Vec2(0.5f, 0));
    EXPECT_EQ(v[slot * 4 + 3].uv, Vec2(1, 0));
  }
}

TEST_F(ParticleSystem, EnlargingKeepsTextureCoordinatesAndRebuildsIndices) {
  RefPtr<ParticleSystemQuad> system = makeSystem(stillConfig());
  system->setTexture(makeTexture(4, 4));
  // The 50 new slots must also take the coordinates of the texture set before. Vertex 599 is the
  // top-right corner of slot 149, hence (1, 0).
  system->setTotalParticles(150);
  ASSERT_EQ(system->getQuadVertices().size(), 600u);
  EXPECT_EQ(system->getQuadVertices()[599].uv, Vec2(1, 0));
  const auto& idx = system->getIndices();
  ASSERT_EQ(idx.size(), 900u);
  // Six indices a quad, 150 * 6 = 900. The last quad starts at vertex 149 * 4 = 596, and its
  // triangles are bottom-left, bottom-right, top-left and then top-right, top-left, bottom-right.
  EXPECT_EQ(std::vector<uint16_t>(idx.end() - 6, idx.end()),
            (std::vector<uint16_t>{596, 597, 598, 599, 598, 597}));
}

TEST_F(ParticleSystem, TooManyParticlesIsRefusedWithALogLine) {
  RefPtr<ParticleSystemQuad> system = makeSystem(stillConfig());
  LogCapture log;
  // The refused call has to leave the system as it was, with its 100 slots.
  system->setTotalParticles(1 << 20);
  EXPECT_TRUE(log.contains("Particle system: out of memory"));
  EXPECT_EQ(system->getTotalParticles(), 100);
}

// The per-particle quad update of animated systems: the step's time and the slot come with it.
class RecordingQuadSystem : public ParticleSystemQuad {
 public:
  static RefPtr<RecordingQuadSystem> make(const EmitterConfig& c) {
    RefPtr<RecordingQuadSystem> s(new RecordingQuadSystem());
    s->release();  // RefPtr holds the only reference
    s->initWithConfig(c);
    return s;
  }
  struct Call {
    int index;
    float dt;
  };
  std::vector<Call> calls;

 protected:
  // Notes the call and passes it on, so the quad is still written.
  void updateQuadWithParticle(Particle& p, Vec2 newPosition, float dt, int index) override {
    calls.push_back({index, dt});
    ParticleSystemQuad::updateQuadWithParticle(p, newPosition, dt, index);
  }
};

TEST_F(ParticleSystem, QuadUpdateReceivesTheStepTimeAndSlot) {
  RefPtr<RecordingQuadSystem> system = RecordingQuadSystem::make(stillConfig());
  // 0.6 s brings two births and so two calls, in slot order. The second particle was born within
  // this step, yet its call carries the full 0.6 s and not the time since its birth.
  system->update(0.6f);
  ASSERT_EQ(system->calls.size(), 2u);
  EXPECT_EQ(system->calls[0].index, 0);
  EXPECT_EQ(system->calls[1].index, 1);
  EXPECT_FLOAT_EQ(system->calls[1].dt, 0.6f);
}

// Gives every particle a picture of its own once, as animated systems do, and leaves it alone afterwards.
class OwnPictureSystem : public ParticleSystemQuad {
 public:
  static RefPtr<OwnPictureSystem> make(const EmitterConfig& c) {
    RefPtr<OwnPictureSystem> s(new OwnPictureSystem());
    // Gives up the reference that came with new, leaving only the RefPtr's.
    s->release();
    s->initWithConfig(c);
    return s;
  }

 protected:
  void updateQuadWithParticle(Particle& p, Vec2 newPosition, float dt, int index) override {
    // Picture n is the one-pixel column at x = n. The timer is 0 at birth and serves as a mark:
    // once it is 1, later updates leave the coordinates alone, so only the base class can carry
    // them along when a particle changes slots.
    if (p.frameTimer == 0) {
      setQuadTexCoords(index, Rect(float(p.frameIndex), 0, 1, 1));
      p.frameTimer = 1;
    }
    ParticleSystemQuad::updateQuadWithParticle(p, newPosition, dt, index);
  }
};

TEST_F(ParticleSystem, AParticleKeepsItsPictureWhenItMovesIntoADeadOnesSlot) {
  EmitterConfig c = stillConfig();
  c.maxParticles = 40;
  c.emissionRate = 100000;
  c.life = 1;
  // Lives spread from 0.1 s to 1.9 s, so that after about 0.8 s some particles are dead and others
  // are not.
  c.lifeVar = 0.9f;
  RefPtr<OwnPictureSystem> system = OwnPictureSystem::make(c);
  system->setTexture(makeTexture(64, 1));
  system->setRandomFrame(64);
  system->update(0.01f);
  ASSERT_EQ(system->getParticleCount(), 40);
  system->stopSystem();
  system->update(0.8f);
  // Both checks are needed: with no deaths nothing would change slots, and with no survivors the
  // loop would test nothing.
  ASSERT_GT(system->getParticleCount(), 0);
  ASSERT_LT(system->getParticleCount(), 40);
  for (int i = 0; i < system->getParticleCount(); ++i) {
    // The left edge of picture 16, for example, is at 16 / 64 = 0.25. If a particle moved into a
    // dead one's slot without its coordinates, that slot would still show the dead one's picture.
    float left = float(system->getParticles()[i].frameIndex) / 64;
    EXPECT_FLOAT_EQ(system->getQuadVertices()[size_t(i) * 4].uv.x, left) << "slot " << i;
  }
}

TEST_F(ParticleSystem, DrawsTheLiveQuadsInWorldSpace) {
  EmitterConfig c = stillConfig();
  c.blend = BlendFunc::additive();
  c.startColor = c.endColor = {1, 1, 1, 0.5f};
  RefPtr<ParticleSystemQuad> system = makeSystem(c);
  Texture* texture = makeTexture(4, 4);
  system->setTexture(texture);
  system->setPosition({100, 200});
  // Two births, at rest on the emitter.
  system->update(0.6f);
  ASSERT_EQ(system->getParticleCount(), 2);

  test::RecordingRenderer renderer;
  RenderContext ctx(renderer);
  system->visit(ctx);
  ASSERT_EQ(renderer.events.size(), 1u);
  const auto& drawn = renderer.events[0];
  EXPECT_EQ(drawn.texture, texture);
  EXPECT_EQ(drawn.blend, BlendFunc::additive());
  // Both quads go out in one draw with four vertices each; the 98 empty slots are left out. The
  // second quad repeats the index pattern of the first, raised by 4.
  EXPECT_EQ(drawn.vertices.size(), 8u);
  EXPECT_EQ(drawn.indices, (std::vector<uint16_t>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));
  // The bottom-left corner lies half the size of 10 from the emitter at (100, 200): 95 and 195.
  EXPECT_NEAR(drawn.vertices[0].pos.x, 95, 1e-3);
  EXPECT_NEAR(drawn.vertices[0].pos.y, 195, 1e-3);
  // Additive blending folds alpha into the colour (textures are straight alpha).
  EXPECT_EQ(drawn.vertices[0].color.a, 128);
  // White at alpha 0.5: 255 * 0.5 = 127.5, rounded to 128.
  EXPECT_EQ(drawn.vertices[0].color.r, 128);
}

TEST_F(ParticleSystem, AnEmptySystemDrawsNothing) {
  // Has room for ten particles but was given no config, so a second of updating brings no births,
  // and visit must not send an empty draw.
  RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::createWithTotalParticles(10);
  system->update(1);
  test::RecordingRenderer renderer;
  RenderContext ctx(renderer);
  system->visit(ctx);
  EXPECT_TRUE(renderer.events.empty());
}

}  // namespace
}  // namespace eng
