#pragma once
// The small sign in the map's lower-left corner that tells whether the device is online: a spinner and
// the sign while the host is asked, then a tick that shows for a while or a cross that stays.
namespace eng {
class Node;
class Sprite;
}  // namespace eng

class ConnectivityIndicator {
 public:
  // Adds the spinner, the sign and the two marks to `parent`, all transparent; the state is "not connected".
  void build(eng::Node* parent);
  // Clears the marks, shows the spinner and the sign unless already connected, and asks the host.
  void check();
  // The host's answer.
  void answer(bool connected);
  // All four transparent again (back on the map after a level).
  void hideAll();
  bool isConnected() const { return connected_; }

  eng::Sprite* spinner() const { return spinner_; }
  eng::Sprite* sign() const { return sign_; }
  eng::Sprite* onlineMark() const { return online_; }
  eng::Sprite* offlineMark() const { return offline_; }

 private:
  eng::Sprite* spinner_ = nullptr;  // children of the map scene
  eng::Sprite* sign_ = nullptr;
  eng::Sprite* online_ = nullptr;
  eng::Sprite* offline_ = nullptr;
  bool connected_ = false;
};
