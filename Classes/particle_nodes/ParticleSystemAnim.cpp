#include "particle_nodes/ParticleSystemAnim.h"

#include <cmath>
#include <cstdio>

#include "engine/Notifications.h"
#include "engine/SpriteFrame.h"

const std::array<const char*, ParticleSystemAnim::kTypeCount> ParticleSystemAnim::typeNames = {
    "p_red1", "p_blue1", "p_green1", "p_violet1", "p_yellow1", "Big_Red", "puff_big", "puff"};

const std::array<int, ParticleSystemAnim::kTypeCount> ParticleSystemAnim::partCount = {69, 69, 69, 69,
                                                                                       69, 43, 11, 9};

ParticleSystemAnim::ParticleSystemAnim() = default;

ParticleSystemAnim* ParticleSystemAnim::create() {
  auto* system = new ParticleSystemAnim();
  system->autorelease();
  system->setTotalParticles(kDefaultParticles);
  // The drawing context may be lost in the background; the buffers are rebuilt on the way back.
  eng::NotificationCenter::instance().addObserver(system, eng::kEventComeToForeground,
                                                  [system](eng::Ref*) { system->rebuildBuffers(); });
  return system;
}

ParticleSystemAnim::~ParticleSystemAnim() {
  eng::NotificationCenter::instance().removeObserver(this, eng::kEventComeToForeground);
}

void ParticleSystemAnim::update(float dt) {
  eng::ParticleSystemQuad::update(dt);
  if (isActive() && getParticleCount() >= getTotalParticles()) stopSystem();
}

bool ParticleSystemAnim::animates() const {
  return !isBatched() && frameInterval_ > 0 && static_cast<int>(type_) >= 0 &&
         static_cast<int>(type_) < kTypeCount;
}

bool ParticleSystemAnim::advancePicture(eng::Particle& particle, float dt) const {
  particle.frameTimer += dt;
  if (particle.frameTimer < frameInterval_) return false;
  // However many intervals the frame spanned, the timer loses them all and the picture moves by one.
  particle.frameTimer = std::fmod(particle.frameTimer, frameInterval_);
  return true;
}

void ParticleSystemAnim::showPicture(int pictureIndex, int quadIndex) {
  std::snprintf(pictureName_, sizeof pictureName_, "%s_%03d.png", typeNames[static_cast<size_t>(type_)],
                pictureIndex);
  eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
  // A picture missing from the cache leaves the quad as it was.
  if (!cache.hasFrame(pictureName_)) return;
  setQuadTexCoords(quadIndex, cache.spriteFrameByName(pictureName_)->getRect());
}

void ParticleSystemAnim::updateQuadWithParticle(eng::Particle& particle, eng::Vec2 newPosition, float dt,
                                                int index) {
  if (animates()) {
    // A particle born this frame shows its start picture at once, not what its slot showed before.
    const bool newborn = particle.frameTimer == 0;
    const bool changed = advancePicture(particle, dt);
    if (changed && ++particle.frameIndex > partCount[static_cast<size_t>(type_)]) particle.frameIndex = 0;
    if (changed || newborn) showPicture(particle.frameIndex, index);
  }
  eng::ParticleSystemQuad::updateQuadWithParticle(particle, newPosition, dt, index);
}
