#include "EngineInternal.h"
#include "engine/Director.h"
#include "engine/Node.h"

namespace eng {

Scene* Scene::create() {
  return detail::autoreleased(new Scene());
}

// A scene covers the window and is positioned by its corner.
Scene::Scene() {
  ignoreAnchor_ = true;
  anchor_ = {0.5f, 0.5f};
  contentSize_ = Director::instance().getWinSize();
}

}  // namespace eng
