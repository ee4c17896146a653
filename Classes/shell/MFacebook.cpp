/*
 * Passes each social request to whichever host is installed at that moment. The single instance
 * only holds the delegates for the answers, which come back later through the host callbacks, so a
 * delegate has to be registered before its answer arrives or that answer is dropped.
 */
#include "shell/MFacebook.h"

#include "shell/HostBridge.h"

MFacebook* MFacebook::sharedInstance() {
  static MFacebook instance;
  return &instance;
}

bool MFacebook::isLogedIn() {
  return shell::hostBridge().isLoggedIn();
}
void MFacebook::logIn(int userAsked) {
  shell::hostBridge().loginFacebook(userAsked != 0);
}
void MFacebook::logOut() {
  shell::hostBridge().logoutFacebook();
}
void MFacebook::getMYFBID() {
  shell::hostBridge().getMyFBID();
}
void MFacebook::getScores() {
  shell::hostBridge().getScores();
}
void MFacebook::setMyScore(int totalScore, int unlockedLevels) {
  shell::hostBridge().setMyScore(totalScore, unlockedLevels);
}
void MFacebook::checkRequest() {
  shell::hostBridge().checkRequest();
}
void MFacebook::sendInvite() {
  shell::hostBridge().sendInvite();
}
void MFacebook::checkInternetConnection() {
  shell::hostBridge().checkInternetConnection();
}
