// Reading particle definitions: a property-list dictionary of emitter parameters.
#include <cmath>

#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Plist.h"

namespace eng {

namespace {

// Reads numbers, remembering the first key that is present but not a number.
class NumberReader {
 public:
  NumberReader(const PlistValue& root) : root_(root) {}
  // An absent key quietly gives the fallback. A key with an unusable value gives it too but is
  // remembered, so the caller can read the whole definition and check once at the end.
  float get(const char* key, float fallback = 0) {
    if (!root_.find(key)) return fallback;
    // NAN as the fallback marks a value that is not a number. Numbers written as strings still
    // pass, because PlistValue::number parses them.
    double v = root_.number(key, NAN);
    if (!std::isfinite(v)) {
      if (bad_.empty()) bad_ = key;
      return fallback;
    }
    return static_cast<float>(v);
  }
  // The prefix "startColor" reads startColorRed, startColorGreen and so on; an absent component
  // counts as 0.
  Color4F color(const char* prefix) {
    std::string p = prefix;
    return {get((p + "Red").c_str()), get((p + "Green").c_str()), get((p + "Blue").c_str()),
            get((p + "Alpha").c_str())};
  }
  const std::string& firstBadKey() const { return bad_; }

 private:
  // Held by reference, so the dictionary must outlive the reader.
  const PlistValue& root_;
  std::string bad_;
};

// A definition asking for more is surely broken; it would only exhaust memory.
constexpr int kMaxDefinedParticles = 16384;

// Works on the float before any cast, so a fraction such as 770.5 is refused instead of being
// truncated to a valid factor.
bool isBlendFactor(float f) {
  auto known = [f](BlendFactor b) { return f == static_cast<float>(b); };
  return known(BF_ZERO) || known(BF_ONE) ||
         (f >= static_cast<float>(BF_SRC_COLOR) && f <= static_cast<float>(BF_ONE_MINUS_DST_COLOR) &&
          f == std::floor(f));
}

}  // namespace

bool parseEmitterConfig(const PlistValue& root, const std::string& fileName, EmitterConfig& out) {
  if (root.kind != PlistValue::Kind::Dict) {
    logLine("Particle definition %s: not a dictionary", fileName.c_str());
    return false;
  }
  for (const char* key : {"maxParticles", "textureFileName"}) {
    if (!root.find(key)) {
      logLine("Particle definition %s: missing %s", fileName.c_str(), key);
      return false;
    }
  }
  NumberReader n(root);
  // Everything is read into a local, and out is assigned only after all checks pass, so a failure
  // leaves the caller's config untouched.
  EmitterConfig c;
  float max = n.get("maxParticles");
  // The default of -1 means no time limit: the particle system's update ends emission only for a
  // duration of zero or more.
  c.duration = n.get("duration", -1);
  float type = n.get("emitterType");
  c.angle = n.get("angle");
  c.angleVar = n.get("angleVariance");
  c.life = n.get("particleLifespan");
  c.lifeVar = n.get("particleLifespanVariance");
  c.startSize = n.get("startParticleSize");
  c.startSizeVar = n.get("startParticleSizeVariance");
  // A negative end size makes particles keep their starting size.
  c.endSize = n.get("finishParticleSize", -1);
  c.endSizeVar = n.get("finishParticleSizeVariance");
  c.startSpin = n.get("rotationStart");
  c.startSpinVar = n.get("rotationStartVariance");
  c.endSpin = n.get("rotationEnd");
  c.endSpinVar = n.get("rotationEndVariance");
  c.startColor = n.color("startColor");
  c.startColorVar = n.color("startColorVariance");
  c.endColor = n.color("finishColor");
  c.endColorVar = n.color("finishColorVariance");
  c.sourcePosition = {n.get("sourcePositionx"), n.get("sourcePositiony")};
  c.posVar = {n.get("sourcePositionVariancex"), n.get("sourcePositionVariancey")};
  c.emissionRate = n.get("emissionRate");
  c.gravity = {n.get("gravityx"), n.get("gravityy")};
  c.speed = n.get("speed");
  c.speedVar = n.get("speedVariance");
  c.radialAccel = n.get("radialAcceleration");
  c.radialAccelVar = n.get("radialAccelVariance");
  c.tangentialAccel = n.get("tangentialAcceleration");
  c.tangentialAccelVar = n.get("tangentialAccelVariance");
  // The maximum is the start and the minimum the end, so with typical values radius-mode particles
  // move inward.
  c.startRadius = n.get("maxRadius");
  c.startRadiusVar = n.get("maxRadiusVariance");
  c.endRadius = n.get("minRadius");
  c.endRadiusVar = n.get("minRadiusVariance");
  c.rotatePerSecond = n.get("rotatePerSecond");
  c.rotatePerSecondVar = n.get("rotatePerSecondVariance");
  float blendSrc = n.get("blendFuncSource", BF_SRC_ALPHA);
  float blendDst = n.get("blendFuncDestination", BF_ONE_MINUS_SRC_ALPHA);
  c.textureFile = root.text("textureFileName");

  std::string problem;
  // Tested first, since a bad number has already been replaced by its fallback and could pass the
  // later tests. Only the first problem found is logged.
  if (!n.firstBadKey().empty())
    problem = n.firstBadKey() + " is not a number";
  else if (max < 0 || max > kMaxDefinedParticles)
    problem = "maxParticles out of range";
  else if (type != 0 && type != 1)
    problem = "emitterType must be 0 or 1";
  else if (!isBlendFactor(blendSrc) || !isBlendFactor(blendDst))
    problem = "unknown blend factor";
  else if (c.textureFile.empty())
    problem = "empty textureFileName";
  else if (c.textureFile.front() == '/' || c.textureFile.find("..") != std::string::npos)
    problem = "textureFileName must name a resource, not a path outside the resources";
  if (!problem.empty()) {
    logLine("Particle definition %s: %s", fileName.c_str(), problem.c_str());
    return false;
  }
  // The range check above makes the cast valid. A fraction is dropped, so 100.7 becomes 100.
  c.maxParticles = static_cast<int>(max);
  c.blend = {static_cast<uint32_t>(blendSrc), static_cast<uint32_t>(blendDst)};
  c.mode = type == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
  out = std::move(c);
  return true;
}

}  // namespace eng
