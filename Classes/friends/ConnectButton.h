#pragma once
// The social network's connect button (the same on the map's friends panel and in the offer window), and
// the offer window itself. The map owns both and decides what a tap does.
#include <cstdint>
#include <functional>

#include "engine/Types.h"

namespace eng {
class Node;
class Ref;
}  // namespace eng
class TouchableSprite;

namespace friends {

inline constexpr int kConnectButtonTag = 140;

// The network's button: the localised caption of `captionKey` beside the network's letter, all at
// `opacity`. The settings window's log-out button is the same button with another caption.
TouchableSprite* createSocialButton(const char* captionKey, std::function<void()> onTap, uint8_t opacity);
// The button with its "CONNECT" caption.
TouchableSprite* createConnectButton(std::function<void()> onTap, uint8_t opacity);
// On the friends panel: its right edge 10 units from the screen's right edge, its foot 3 units up.
eng::Vec2 connectButtonOnPanel(eng::Size panel, eng::Size button, float windowWidth);
// The button and everything on it fade to `opacity` in 0.5 s.
void fadeConnectButton(eng::Node* button, uint8_t opacity);
// The offer window, transparent: text, a connect button (tag 140) and a close button, which passes the
// window to `onClose`. Placed for the given window size; the caller adds it to the map scene.
TouchableSprite* createConnectWindow(eng::Size windowSize, std::function<void()> onConnect,
                                     std::function<void(eng::Ref*)> onClose);

}  // namespace friends
