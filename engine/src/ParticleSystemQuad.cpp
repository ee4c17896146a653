/*
 * Spawns, moves and draws the particles of one emitter as textured quads. Live particles fill the
 * first particleCount_ slots of particles_, and slot i owns vertices 4i to 4i+3 of quads_, so
 * drawing needs just the front of each buffer. Each update() first emits, then ages and moves
 * every live particle and writes its quad, and last may remove the node from its parent. Texture
 * coordinates belong to the slots: they are written when a texture is set or slots are added, not
 * when a particle is born.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ParticleDefinitions.h"
#include "QuadDrawing.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace eng {

namespace {

// Indices are 16 bits: four vertices per particle must stay addressable.
constexpr int kMaxParticles = 65536 / 4;

float radians(float degrees) {
  return degrees * std::numbers::pi_v<float> / 180.0f;
}

// A random factor of -0.5 turns 10 with variance 4 into 8.
float varied(float base, float variance) {
  return base + variance * effectsRandomMinus1To1();
}

Color4F variedColor(Color4F base, Color4F variance) {
  return {
      std::clamp(varied(base.r, variance.r), 0.0f, 1.0f), std::clamp(varied(base.g, variance.g), 0.0f, 1.0f),
      std::clamp(varied(base.b, variance.b), 0.0f, 1.0f), std::clamp(varied(base.a, variance.a), 0.0f, 1.0f)};
}

// Adding 0.5 rounds to nearest where the cast alone would cut off: 0.5 gives 128, not 127.
uint8_t toByte(float unit) {
  return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

ParticleSystemQuad::ParticleSystemQuad() = default;

ParticleSystemQuad::~ParticleSystemQuad() {
  if (texture_) texture_->release();
}

// Returns a system even on failure, but an inactive one without particles; initWithConfig() is
// what switches it on. The autorelease pool holds the first reference, so a caller that keeps the
// system must retain it or give it a parent.
ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
  auto* system = new ParticleSystemQuad();
  system->autorelease();
  // Until the definition proves good the system is empty and emits nothing.
  system->active_ = false;
  const ParticleDefinition* definition = particleDefinition(plistFile);
  if (!definition) return system;
  Texture* texture = TextureCache::instance().addImage(definition->texturePath);
  if (!texture) return system;
  const EmitterConfig& config = definition->config;
  system->initWithConfig(config);
  system->setTexture(texture);
  system->setPosition(config.sourcePosition);
  return system;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
  auto* system = new ParticleSystemQuad();
  system->autorelease();
  system->setTotalParticles(count);
  return system;
}

void ParticleSystemQuad::initWithConfig(const EmitterConfig& config) {
  config_ = config;
  particleCount_ = 0;
  elapsed_ = 0;
  emitCounter_ = 0;
  active_ = true;
  setTotalParticles(config.maxParticles);
}

// A count above the limit leaves the old size in force. Shrinking drops the live particles in the
// highest slots.
void ParticleSystemQuad::setTotalParticles(int count) {
  if (count > kMaxParticles) {
    logLine("Particle system: out of memory");
    return;
  }
  count = std::max(count, 0);
  totalParticles_ = count;
  particleCount_ = std::min(particleCount_, count);
  particles_.resize(static_cast<size_t>(count));
  rebuildBuffers();
}

void ParticleSystemQuad::rebuildBuffers() {
  size_t slots = static_cast<size_t>(totalParticles_);
  size_t oldSlots = quads_.size() / 4;
  quads_.resize(slots * 4);
  // New slots take the texture's coordinates; existing ones keep theirs (animated systems set their own).
  if (texture_)
    for (size_t i = oldSlots; i < slots; ++i) setQuadTexCoords(static_cast<int>(i), texRect_);
  indices_.resize(slots * 6);
  for (size_t i = 0; i < slots; ++i) {
    auto base = static_cast<uint16_t>(i * 4);
    uint16_t* idx = &indices_[i * 6];
    // Corners run bottom left, bottom right, top left, top right, so these are two triangles
    // sharing the diagonal. Slot 1 gets 4, 5, 6 and 7, 6, 5; the last allowed slot ends at 65535,
    // the highest 16-bit index.
    idx[0] = base;
    idx[1] = static_cast<uint16_t>(base + 1);
    idx[2] = static_cast<uint16_t>(base + 2);
    idx[3] = static_cast<uint16_t>(base + 3);
    idx[4] = static_cast<uint16_t>(base + 2);
    idx[5] = static_cast<uint16_t>(base + 1);
  }
}

// Live particles are only marked dead: the next update() removes them, after its emission step, so
// a full system emits again one update later.
void ParticleSystemQuad::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  for (int i = 0; i < particleCount_; ++i) particles_[i].timeToLive = 0;
}

// Ends emission only; particles already alive play out their remaining time.
void ParticleSystemQuad::stopSystem() {
  active_ = false;
  elapsed_ = config_.duration;
  emitCounter_ = 0;
}

void ParticleSystemQuad::setTexture(Texture* texture) {
  if (!texture) return;
  setTextureWithRect(texture, Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
}

void ParticleSystemQuad::setTextureWithRect(Texture* texture, Rect rectInPixels) {
  if (!texture) return;
  // Retained before the old one is released, so that setting the same texture again cannot destroy
  // it in between.
  texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
  texRect_ = rectInPixels;
  // Covers unused slots too, since a new particle shows whatever coordinates its slot holds.
  for (int i = 0; i < totalParticles_; ++i) setQuadTexCoords(i, rectInPixels);
}

void ParticleSystemQuad::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  // Quads are centred on their particle, so a frame's offset would have no effect.
  if (frame->getOffset() != Vec2()) {
    logLine("QuadParticle only supports SpriteFrames with no offsets");
    return;
  }
  setTextureWithRect(frame->getTexture(), frame->getRect());
}

void ParticleSystemQuad::setQuadTexCoords(int index, Rect rectInPixels) {
  if (!texture_ || index < 0 || index >= totalParticles_) return;
  Vec2 uv[4];
  quadTexCoords(*texture_, rectInPixels, uv);
  Vertex* q = &quads_[static_cast<size_t>(index) * 4];
  for (int k = 0; k < 4; ++k) q[k].uv = uv[k];
}

// The point particle positions are measured against. Free takes the node's origin in the world and
// Relative its position in the parent, so update() can cancel the emitter's movement since a
// particle's birth. Grouped yields zero: those particles travel with the node.
Vec2 ParticleSystemQuad::emitterReference() const {
  switch (positionType_) {
    case ParticlePositionType::Free:
      return nodeToWorldTransform().apply(Vec2());
    case ParticlePositionType::Relative:
      return position_;
    case ParticlePositionType::Grouped:
      break;
  }
  return {};
}

void ParticleSystemQuad::addParticle() {
  if (particleCount_ >= totalParticles_) return;
  initParticle(particles_[particleCount_]);
  ++particleCount_;
}

void ParticleSystemQuad::initParticle(Particle& p) {
  const EmitterConfig& c = config_;
  p.pos = {varied(0, c.posVar.x), varied(0, c.posVar.y)};
  p.startPos = emitterReference();
  p.timeToLive = std::max(0.0f, varied(c.life, c.lifeVar));
  // A particle without life dies at the next step; it must not divide by its zero life.
  const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;

  Color4F start = variedColor(c.startColor, c.startColorVar);
  Color4F end = variedColor(c.endColor, c.endColorVar);
  p.color = start;
  p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                  (end.a - start.a) * perSecond};

  p.size = std::max(0.0f, varied(c.startSize, c.startSizeVar));
  // A negative end size means the particle keeps its start size. Otherwise the change is spread
  // over its life: from 10 to 30 in 2 seconds is 10 per second.
  p.deltaSize = c.endSize < 0 ? 0 : (std::max(0.0f, varied(c.endSize, c.endSizeVar)) - p.size) * perSecond;

  float startSpin = varied(c.startSpin, c.startSpinVar);
  p.rotation = startSpin;
  p.deltaRotation = (varied(c.endSpin, c.endSpinVar) - startSpin) * perSecond;

  const float angle = radians(varied(c.angle, c.angleVar));
  if (c.mode == EmitterMode::Gravity) {
    p.dir = Vec2(std::cos(angle), std::sin(angle)) * varied(c.speed, c.speedVar);
    p.radialAccel = varied(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = varied(c.tangentialAccel, c.tangentialAccelVar);
  } else {
    float startRadius = varied(c.startRadius, c.startRadiusVar);
    p.radius = startRadius;
    p.deltaRadius = (varied(c.endRadius, c.endRadiusVar) - startRadius) * perSecond;
    p.angle = angle;
    // Kept in radians per second despite the name.
    p.degreesPerSecond = radians(varied(c.rotatePerSecond, c.rotatePerSecondVar));
  }

  p.frameTimer = 0;
  p.frameIndex = 0;
  // The cap matters when the random value is exactly 1, which would give an index one past the
  // last frame.
  if (randomFrame_ > 0)
    p.frameIndex = std::min(static_cast<int>(effectsRandom01() * float(randomFrame_)), randomFrame_ - 1);
}

// Gravity mode updates the velocity first and moves by the new velocity. The other mode recomputes
// the position from angle and radius, so the random start offset in p.pos is overwritten at the
// first step.
void ParticleSystemQuad::moveParticle(Particle& p, float dt) const {
  if (config_.mode == EmitterMode::Gravity) {
    Vec2 radial;
    // At the emitter's centre there is no outward direction; radial stays zero instead of dividing
    // by a zero length.
    if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos * (1.0f / p.pos.length());
    Vec2 tangential{-radial.y, radial.x};
    Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
    p.dir += accel * dt;
    p.pos += p.dir * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
  }
  p.color.r += p.deltaColor.r * dt;
  p.color.g += p.deltaColor.g * dt;
  p.color.b += p.deltaColor.b * dt;
  p.color.a += p.deltaColor.a * dt;
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

void ParticleSystemQuad::update(float dt) {
  if (active_) {
    const float life = config_.life;
    // Without a set rate, emission is paced to keep the system full: 100 particles living 2
    // seconds give 50 per second.
    const float rate =
        config_.emissionRate > 0 ? config_.emissionRate : (life > 0 ? float(totalParticles_) / life : 0.0f);
    if (rate > 0) {
      const float interval = 1.0f / rate;
      // Time is not saved up while the system is full, or freed slots would be refilled in a
      // burst. With an interval of 0.02, a step of 0.05 from zero emits two particles and carries
      // 0.01 over.
      if (particleCount_ < totalParticles_) emitCounter_ += dt;
      while (particleCount_ < totalParticles_ && emitCounter_ > interval) {
        addParticle();
        emitCounter_ -= interval;
      }
    }
    elapsed_ += dt;
    // A negative duration emits until stopSystem() is called.
    if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
  }

  const Vec2 reference = emitterReference();
  int i = 0;
  while (i < particleCount_) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive > 0) {
      moveParticle(p, dt);
      // Subtracts how far the emitter has moved since the particle's birth. Born at x 100 with the
      // emitter now at 130, it is drawn 30 to the left of its own offset and so stays where it
      // was.
      Vec2 newPos = positionType_ == ParticlePositionType::Grouped ? p.pos : p.pos - (reference - p.startPos);
      updateQuadWithParticle(p, newPos, dt, i);
      ++i;
      continue;
    }
    // The last live particle takes the dead one's slot, with its quad (an animated picture stays its own).
    const int last = particleCount_ - 1;
    if (i != last) {
      particles_[i] = particles_[last];
      std::copy_n(quads_.begin() + last * 4, 4, quads_.begin() + i * 4);
    }
    // The index stays put, because the particle just moved into this slot has not had its step
    // yet.
    --particleCount_;
  }

  if (!active_ && particleCount_ == 0 && autoRemove_ && parent_) {
    // Keeps this alive to the end of the frame: the parent may hold the last reference.
    retain();
    removeFromParent(true);
    // Hands the reference taken by retain() to the pool, which keeps the count balanced.
    autorelease();
  }
}

// Writes positions and colour but leaves the texture coordinates alone, so a slot's picture
// survives. The negated angle makes the turn clockwise with y up: at 90 degrees the bottom right
// corner lands at the bottom left.
void ParticleSystemQuad::updateQuadWithParticle(Particle& p, Vec2 newPosition, float dt, int index) {
  (void)dt;
  if (index < 0 || index >= totalParticles_) return;
  Vertex* q = &quads_[static_cast<size_t>(index) * 4];
  const Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a)};
  const float half = p.size * 0.5f;
  const Vec2 corners[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
  // Rotation is clockwise in degrees, like a node's.
  const float r = -radians(p.rotation);
  const float cr = std::cos(r), sr = std::sin(r);
  for (int k = 0; k < 4; ++k) {
    const Vec2 c = corners[k];
    q[k].pos = {newPosition.x + c.x * cr - c.y * sr, newPosition.y + c.x * sr + c.y * cr};
    q[k].color = color;
  }
}

void ParticleSystemQuad::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystemQuad::draw(RenderContext& ctx) {
  if (particleCount_ == 0) return;
  const size_t vertexCount = static_cast<size_t>(particleCount_) * 4;
  // Works on a copy: the transform and tint below would otherwise be applied again if the node
  // were drawn twice without an update.
  drawBuffer_.assign(quads_.begin(), quads_.begin() + static_cast<std::ptrdiff_t>(vertexCount));
  // Textures are straight alpha; additive (source factor one) blending needs alpha folded into the colour.
  const bool premultiply = config_.blend.src == BF_ONE;
  for (Vertex& v : drawBuffer_) {
    v.pos = ctx.transform.apply(v.pos);
    const int a = v.color.a * ctx.opacity / 255;
    // Red 200 at alpha 128, under a white and opaque context, becomes 100 when premultiplied and
    // stays 200 otherwise.
    const int weight = premultiply ? a : 255;
    v.color = {static_cast<uint8_t>(v.color.r * ctx.color.r * weight / (255 * 255)),
               static_cast<uint8_t>(v.color.g * ctx.color.g * weight / (255 * 255)),
               static_cast<uint8_t>(v.color.b * ctx.color.b * weight / (255 * 255)), static_cast<uint8_t>(a)};
  }
  ctx.renderer().drawTriangles(texture_, drawBuffer_.data(), static_cast<int>(vertexCount), indices_.data(),
                               particleCount_ * 6, config_.blend);
}

}  // namespace eng
