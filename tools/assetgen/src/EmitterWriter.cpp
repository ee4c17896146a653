/*
 * Turns one emitter recipe into property-list text. A single table of keys and defaults drives
 * both halves of the work: first each recipe parameter is checked against it, then the table is
 * walked to fill the dictionary, taking the recipe's value or the default. The texture is handled
 * apart from the table because it is required, is text rather than a number, and is written under
 * another key. Nothing is written to disk here; the caller gets the finished text.
 */
#include "EmitterWriter.h"

#include <utility>
#include <vector>

#include "PlistWriter.h"
#include "Recipe.h"

namespace assetgen {

namespace {

// Key and default; the integer keys are written as <integer>, the rest as <real>.
const std::vector<std::pair<const char*, double>>& emitterKeys() {
  // Built once, on the first call, and shared by later callers; the language makes that first
  // initialisation thread-safe, which matters because emitter recipes run as jobs on several
  // threads. A row added here is at once accepted in recipes and written to each emitter.
  static const std::vector<std::pair<const char*, double>> keys = {
      {"maxParticles", 50},
      {"duration", -1},
      {"emitterType", 0},
      {"angle", 90},
      {"angleVariance", 20},
      {"speed", 100},
      {"speedVariance", 20},
      {"gravityx", 0},
      {"gravityy", 0},
      {"radialAcceleration", 0},
      {"radialAccelVariance", 0},
      {"tangentialAcceleration", 0},
      {"tangentialAccelVariance", 0},
      {"sourcePositionx", 0},
      {"sourcePositiony", 0},
      {"sourcePositionVariancex", 0},
      {"sourcePositionVariancey", 0},
      {"particleLifespan", 1},
      {"particleLifespanVariance", 0.2},
      {"startParticleSize", 24},
      {"startParticleSizeVariance", 4},
      {"finishParticleSize", 4},
      {"finishParticleSizeVariance", 0},
      {"rotationStart", 0},
      {"rotationStartVariance", 0},
      {"rotationEnd", 0},
      {"rotationEndVariance", 0},
      {"startColorRed", 1},
      {"startColorGreen", 1},
      {"startColorBlue", 1},
      {"startColorAlpha", 1},
      {"startColorVarianceRed", 0},
      {"startColorVarianceGreen", 0},
      {"startColorVarianceBlue", 0},
      {"startColorVarianceAlpha", 0},
      {"finishColorRed", 1},
      {"finishColorGreen", 1},
      {"finishColorBlue", 1},
      {"finishColorAlpha", 0},
      {"finishColorVarianceRed", 0},
      {"finishColorVarianceGreen", 0},
      {"finishColorVarianceBlue", 0},
      {"finishColorVarianceAlpha", 0},
      {"maxRadius", 100},
      {"maxRadiusVariance", 0},
      {"minRadius", 0},
      {"rotatePerSecond", 0},
      {"rotatePerSecondVariance", 0},
      {"blendFuncSource", 770},
      {"blendFuncDestination", 1},
  };
  return keys;
}

// A key missing from this list is written as a real, even when its default looks whole, as with
// duration at -1.
bool isIntegerKey(const std::string& key) {
  return key == "maxParticles" || key == "emitterType" || key == "blendFuncSource" ||
         key == "blendFuncDestination";
}

}  // namespace

std::string emitterPlist(const Recipe& recipe) {
  for (const auto& [key, value] : recipe.params) {
    // The table has no texture row, so the name is allowed here by hand.
    bool known = key == "texture";
    for (const auto& k : emitterKeys()) known = known || key == k.first;
    if (!known) recipe.fail("unknown emitter key '" + key + "'");
  }
  if (!recipe.has("texture")) recipe.fail("an emitter needs texture=FILE.png");
  PlistValue root = PlistValue::dict();
  for (const auto& [key, fallback] : emitterKeys()) {
    double v = recipe.number(key, fallback);
    // The cast drops any fraction, so maxParticles=50.9 is written as 50.
    root.add(key,
             isIntegerKey(key) ? PlistValue::integerValue(static_cast<long>(v)) : PlistValue::realValue(v));
  }
  root.add("textureFileName", PlistValue::string(recipe.text("texture", "")));
  return writePlist(root);
}

}  // namespace assetgen
