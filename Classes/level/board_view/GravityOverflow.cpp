// Losing by height.
#include "level/board_view/BoardView.h"

void BoardView::loseByOverflow() {
  lightPlatformGlow();
  stage_.loseByOverflow();
}
