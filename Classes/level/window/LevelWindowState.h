#pragma once
// The level window (start, pause, failure, completion) with its buttons, the dim behind it and the white
// flash of a reload.
namespace eng {
class LayerColor;
}  // namespace eng

class LabelTTF;
class TouchableSprite;

struct LevelWindowState {
  TouchableSprite* levelWindow = nullptr;
  TouchableSprite* musicButton = nullptr;
  TouchableSprite* soundButton = nullptr;
  LabelTTF* goalLabel = nullptr;
  // A button of the level window has acted since the window last opened.
  bool windowActed = true;
  // The level that replay or next loads under the flash.
  int reloadIndex = 0;
  eng::LayerColor* dimLayer = nullptr;
  eng::LayerColor* flashLayer = nullptr;
  // The one-time offer to connect, made by the first "next" after the first win.
  TouchableSprite* connectOffer = nullptr;
};
