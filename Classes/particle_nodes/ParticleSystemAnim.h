#pragma once
// A quad particle system whose particles each play a numbered picture sequence from the frame cache:
// the glass shards of broken bricks and the hero's burst. Every one is a burst: once all its particles
// are out the emitter stops, so shards that die are not born again and an auto-removed system goes with
// its last shard.
#include <array>

#include "engine/ParticleSystem.h"

// Any int is representable, so a kind outside the tables is a value the system can refuse to animate.
enum explode_type : int {
  explode_red = 0,
  explode_blue,
  explode_green,
  explode_violet,
  explode_yellow,
  explode_big_red,
  explode_puff_big,
  explode_puff,
};

class ParticleSystemAnim : public eng::ParticleSystemQuad {
 public:
  static constexpr int kTypeCount = 8;
  // Picture names "<typeName>_%03d.png" for indices 0..partCount (the last index is included).
  static const std::array<const char*, kTypeCount> typeNames;
  static const std::array<int, kTypeCount> partCount;

  static ParticleSystemAnim* create();
  ~ParticleSystemAnim() override;

  void setType(explode_type type) { type_ = type; }
  explode_type getType() const { return type_; }
  // Seconds each picture is shown; 0 or less shows no animation.
  void setFrameInterval(float seconds) { frameInterval_ = seconds; }
  float getFrameInterval() const { return frameInterval_; }

  void update(float dt) override;

 protected:
  void updateQuadWithParticle(eng::Particle& particle, eng::Vec2 newPosition, float dt, int index) override;

 private:
  static constexpr int kDefaultParticles = 150;
  ParticleSystemAnim();
  bool animates() const;
  // Advances the particle's timer; true when its picture moves on (by one, however long the frame).
  bool advancePicture(eng::Particle& particle, float dt) const;
  void showPicture(int pictureIndex, int quadIndex);

  explode_type type_ = explode_red;
  float frameInterval_ = 0;
  // Formatted in place: no allocation per particle.
  char pictureName_[20] = {};
};
