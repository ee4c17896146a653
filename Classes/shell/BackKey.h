#pragma once
// The back key, wherever it comes from (Escape or a controller's B on the desktop, the phone's back key);
// declared here for the hosts, answered in app_flow/ where the map and the level scene are known.
namespace shell {

enum class BackAnswer {
  Handled,    // a window closed, the menu folded, or the level took its own way back
  LeaveGame,  // on the map with nothing left to close: the host should quit
  Ignored,    // neither on the map nor on a level (the splash)
};

// On the map: closes the open window, else folds the fanned-out menu. On a level: a paused level resumes;
// a start, failure or completion window goes back to the map through its own close or menu button (tapped,
// so it acts only when the window is open); a level in play pauses.
BackAnswer goBack();

}  // namespace shell
