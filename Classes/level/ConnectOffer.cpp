// The one-time offer to connect to the social network. The map shows it when one of its windows closes
// after the first win; a player who goes on with "next" does not see the map until the second level is won,
// when the offer is no longer due. So the first "next" after that win shows the offer instead, over the
// level, and the next "next" goes on.
#include "friends/ConnectButton.h"
#include "level/LevelEditor.h"
#include "level/flow/MapLink.h"
#include "shell/General.h"
#include "shell/MFacebook.h"
#include "shell/ObjCCalls.h"
#include "shell/WindowFlight.h"
#include "widgets/TouchableSprite.h"

namespace {
constexpr int kOfferZ = 8;  // above the level window and the lessons
}  // namespace

bool LevelEditor::offerConnectionInstead() {
  if (!level::mapLink().connectionOfferDue()) return false;
  ObjCCalls::setFbConnectWindowShown(true);
  if (!connectOffer) {
    connectOffer = friends::createConnectWindow(
        General::windowSize,
        [this] {
          playTapSound();
          if (!MFacebook::isLogedIn()) MFacebook::logIn(1);
          closeConnectOffer();
        },
        [this](eng::Ref*) {
          playTapSound();
          closeConnectOffer();
        });
    addChild(connectOffer, kOfferZ);
  }
  shell::flyOutWindow(levelWindow);
  shell::flyInWindow(connectOffer);
  return true;
}

void LevelEditor::closeConnectOffer() {
  shell::flyOutWindow(connectOffer);
  openLevelWindow();
}
