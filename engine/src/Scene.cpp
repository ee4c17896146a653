#include "engine/Director.h"
#include "engine/Node.h"

namespace eng {

Scene* Scene::create() {
  auto* s = new Scene();
  s->autorelease();
  return s;
}

// A scene covers the window and is positioned by its corner.
Scene::Scene() {
  ignoreAnchor_ = true;
  anchor_ = {0.5f, 0.5f};
  contentSize_ = Director::instance().getWinSize();
}

}  // namespace eng
