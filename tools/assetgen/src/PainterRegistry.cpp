/*
 * Fills one table of picture painters and one of sound painters on first request.
 */
#include "PainterRegistry.h"

namespace assetgen {

const PictureRegistry& picturePainters() {
  // C++ runs a local static's initialiser once, even when several threads arrive together.
  static const PictureRegistry registry = [] {
    PictureRegistry r;
    addBrickPainters(r);
    addEffectPainters(r);
    addPanelPainters(r);
    addHeroPainters(r);
    addBossPainters(r);
    addUiPainters(r);
    addMapPainters(r);
    addScenePainters(r);
    addAppIconPainters(r);
    return r;
  }();
  return registry;
}

const SoundRegistry& soundPainters() {
  static const SoundRegistry registry = [] {
    SoundRegistry r;
    addSoundEffects(r);
    addMusic(r);
    return r;
  }();
  return registry;
}

}  // namespace assetgen
