#include "level/LevelEditor.h"

// TEMPORARY: replaced by the clearing when it lands
void LevelEditor::clearRowsAfterOverflow() {}
