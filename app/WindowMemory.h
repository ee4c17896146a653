#pragma once
// The window opens at the size the player left it, kept in the progress store beside the game's keys.
#include <optional>

#include "engine/Types.h"

namespace app {

// The size the window had when the game last closed, if the store knows one.
std::optional<eng::Size> rememberedWindowSize();
void rememberWindowSize(int width, int height);

}  // namespace app
