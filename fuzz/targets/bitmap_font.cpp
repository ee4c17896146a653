// The .fnt reader and the layout of a label in the font it accepted.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  fuzz::provideScratchPng("font.png", 512, 640);
  fuzz::writeScratchFile("font.fnt", data, size);
  if (eng::FontCache::instance().bitmapFont("font.fnt")) {
    eng::BitmapLabel* label = eng::BitmapLabel::create("Score 1234\nAaZz \xc3\xa4\xc3\xb6", "font.fnt", 120);
    label->setString("Level 69 \xe2\x98\x85 kerning AV Wa");
  }
  fuzz::releaseEverything();
  return 0;
}
