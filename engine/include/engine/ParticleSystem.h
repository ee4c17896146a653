#pragma once
// Quad particle systems from particle definitions (property lists of emitter parameters).
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace eng {

class SpriteFrame;
class Texture;
struct PlistValue;

struct Particle {
  Vec2 pos, startPos;
  Color4F color, deltaColor;
  float size = 0, deltaSize = 0;
  float rotation = 0, deltaRotation = 0;
  float timeToLive = 0;
  // gravity mode
  Vec2 dir;
  float radialAccel = 0, tangentialAccel = 0;
  // radius mode
  float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
  // frame animation of animated systems
  int frameIndex = 0;
  float frameTimer = 0;
};

enum class EmitterMode { Gravity = 0, Radius = 1 };
enum class ParticlePositionType { Free, Relative, Grouped };

struct EmitterConfig {
  int maxParticles = 0;
  float duration = -1;  // -1: forever
  EmitterMode mode = EmitterMode::Gravity;
  float angle = 0, angleVar = 0;
  float life = 0, lifeVar = 0;
  float startSize = 0, startSizeVar = 0, endSize = -1, endSizeVar = 0;  // endSize -1: same as start
  float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
  Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
  Vec2 sourcePosition, posVar;
  float emissionRate = 0;  // per second; 0: maxParticles / life
  // gravity mode
  Vec2 gravity;
  float speed = 0, speedVar = 0, radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0,
        tangentialAccelVar = 0;
  // radius mode
  float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0, rotatePerSecond = 0,
        rotatePerSecondVar = 0;
  BlendFunc blend;
  std::string textureFile;
};

// Reads a definition; false with a log line naming the file when a required key is missing or malformed.
bool parseEmitterConfig(const PlistValue& root, const std::string& fileName, EmitterConfig& out);

class ParticleSystemQuad : public Node {
 public:
  // From a definition file; an empty system (with a log line) when the file is missing or bad.
  static ParticleSystemQuad* create(const std::string& plistFile);
  static ParticleSystemQuad* createWithTotalParticles(int count);
  ~ParticleSystemQuad() override;

  void initWithConfig(const EmitterConfig& config);
  EmitterConfig& config() { return config_; }
  void resetSystem();
  void stopSystem();
  bool isActive() const { return active_; }
  int getParticleCount() const { return particleCount_; }
  int getTotalParticles() const { return totalParticles_; }
  void setTotalParticles(int count);
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  void setPositionType(ParticlePositionType t) { positionType_ = t; }
  void setTexture(Texture* texture);
  void setTextureWithRect(Texture* texture, Rect rectInPixels);
  // A frame with an offset is refused ("QuadParticle only supports SpriteFrames with no offsets").
  void setDisplayFrame(SpriteFrame* frame);
  Texture* getTexture() const { return texture_; }
  void setBlendFunc(BlendFunc b) { config_.blend = b; }
  // Newborn particles start at a random frame index in 0..count-1 with an empty frame timer (0: off).
  void setRandomFrame(int count) { randomFrame_ = count; }
  int getRandomFrame() const { return randomFrame_; }
  void setBatched(bool on) { batched_ = on; }
  bool isBatched() const { return batched_; }

  // The first getParticleCount() entries are the live particles.
  const std::vector<Particle>& getParticles() const { return particles_; }
  // Four vertices per particle slot (bl, br, tl, tr) in node space; the first 4 * getParticleCount() are
  // live.
  const std::vector<Vertex>& getQuadVertices() const { return quads_; }
  std::vector<Vertex>& quadVertices() { return quads_; }
  // After a render-context loss the buffers are rebuilt.
  void rebuildBuffers();
  // Two triangles per particle slot.
  const std::vector<uint16_t>& getIndices() const { return indices_; }

  void update(float dt) override;
  void onEnter() override;
  void draw(RenderContext& ctx) override;

 protected:
  ParticleSystemQuad();
  // Sets the particle's quad from its state; animated systems also advance the picture by `dt` here.
  virtual void updateQuadWithParticle(Particle& particle, Vec2 newPosition, float dt, int index);
  void setQuadTexCoords(int index, Rect rectInPixels);
  void addParticle();
  void initParticle(Particle& p);

  EmitterConfig config_;
  std::vector<Particle> particles_;
  std::vector<Vertex> quads_;
  std::vector<uint16_t> indices_;
  Texture* texture_ = nullptr;  // retained
  Rect texRect_;
  int totalParticles_ = 0, particleCount_ = 0, randomFrame_ = 0;
  float elapsed_ = 0, emitCounter_ = 0;
  bool active_ = true, autoRemove_ = false, batched_ = false;
  ParticlePositionType positionType_ = ParticlePositionType::Free;

 private:
  // Where particles are born, in the space their positions are kept in (by position type).
  Vec2 emitterReference() const;
  void moveParticle(Particle& p, float dt) const;
  std::vector<Vertex> drawBuffer_;
};

}  // namespace eng
