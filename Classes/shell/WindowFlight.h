#pragma once
// The windows' fly-in and fly-out with their whoosh, and the pitched star and sparkle effects: one player
// shared by the map, the level scene's windows and the friends on the roll, so the pitch rises across them.
namespace eng {
class Node;
}

namespace shell {

void flyInWindow(eng::Node* window);
void flyOutWindow(eng::Node* window);
// Plays `name` through the shared pitched player.
void playPitchedEffect(const char* name);

}  // namespace shell
