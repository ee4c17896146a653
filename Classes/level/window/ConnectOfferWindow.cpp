// The one-time offer to connect to the social network, flown in over the level in the completion
// window's place; closing it, connected or not, brings the completion window back. The map shows the offer
// when one of its windows closes after the first win; a player who goes on with "next" does not see the
// map until the second level is won, when the offer is no longer due. So the first "next" after that win
// shows the offer instead, over the level, and the next "next" goes on.
#include "friends/ConnectButton.h"
#include "level/window/LevelWindow.h"
#include "shell/General.h"
#include "shell/MFacebook.h"
#include "shell/WindowFlight.h"
#include "widgets/TouchableSprite.h"

namespace {
constexpr int kOfferZ = 8;  // above the level window and the lessons
}  // namespace

void LevelWindow::showConnectOffer() {
  if (!connectOffer_) {
    connectOffer_ = friends::createConnectWindow(
        General::windowSize,
        [this] {
          stage_.playTap();
          if (!MFacebook::isLogedIn()) MFacebook::logIn(1);
          closeConnectOffer();
        },
        [this](eng::Ref*) {
          stage_.playTap();
          closeConnectOffer();
        });
    parent_->addChild(connectOffer_, kOfferZ);
  }
  shell::flyOutWindow(frame_);
  shell::flyInWindow(connectOffer_);
}

void LevelWindow::closeConnectOffer() {
  shell::flyOutWindow(connectOffer_);
  open();
}
