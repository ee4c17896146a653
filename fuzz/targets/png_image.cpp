// The PNG decoder with its size caps, as avatars and shipped pictures reach it.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  eng::Texture* texture =
      eng::Texture::createWithPngBytes(std::vector<uint8_t>(data, data + size), "fuzz.png");
  if (texture) {
    const size_t pixels = size_t(texture->getPixelsWide()) * size_t(texture->getPixelsHigh());
    if (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0 ||
        texture->getPixels().size() != pixels * 4)
      fuzz::brokenPromise();
  }
  eng::AutoreleasePool::instance().drain();
  return 0;
}
