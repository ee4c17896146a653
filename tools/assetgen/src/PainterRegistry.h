#pragma once
// Painter names used in recipes, mapped to the code that makes the picture or sound.
#include <functional>
#include <map>
#include <string>

#include "Canvas.h"
#include "Recipe.h"
#include "SoundClip.h"

namespace assetgen {

template <class Product>
class PainterRegistry {
 public:
  using Painter = std::function<Product(const Recipe&)>;
  void add(const std::string& name, Painter painter) { painters_[name] = std::move(painter); }
  Product make(const Recipe& recipe) const {
    auto it = painters_.find(recipe.painter);
    if (it == painters_.end()) recipe.fail("unknown painter '" + recipe.painter + "'");
    return it->second(recipe);
  }

 private:
  std::map<std::string, Painter> painters_;
};

using PictureRegistry = PainterRegistry<Canvas>;
using SoundRegistry = PainterRegistry<SoundClip>;

// Every painter of the game, registered once.
const PictureRegistry& picturePainters();
const SoundRegistry& soundPainters();

// One per painter file.
void addBrickPainters(PictureRegistry& r);
void addEffectPainters(PictureRegistry& r);
void addPanelPainters(PictureRegistry& r);
void addHeroPainters(PictureRegistry& r);
void addBossPainters(PictureRegistry& r);
void addUiPainters(PictureRegistry& r);
void addMapPainters(PictureRegistry& r);
void addScenePainters(PictureRegistry& r);
void addAppIconPainters(PictureRegistry& r);
void addSoundEffects(SoundRegistry& r);
void addMusic(SoundRegistry& r);

}  // namespace assetgen
