// The board as text, in the form a level table can be pasted from (a debugging aid).
#include <algorithm>

#include "engine/Log.h"
#include "level/board_view/BoardView.h"

// Writes the columns as text, first the tallest height and then one line per row from the top, for
// logCurrentBlocks and for the report validateBoard prints before it stops the program.
int BoardView::tallestColumnHeight() const {
  return boardValue().plainHeight();
}

std::vector<std::string> BoardView::currentBlocksLines() const {
  const int n = tallestColumnHeight();
  std::vector<std::string> lines{std::to_string(n)};
  for (int r = 0; r < n; ++r) {
    std::string row;
    for (size_t c = 0; c < columns_.size(); ++c) {
      const BrickColumn& column = columns_[c];
      // Columns differ in height: one with 3 bricks gives 0 from r = 3 on, which keeps the rows
      // equally long and avoids reading past its end.
      int kind = r < static_cast<int>(column.size()) ? column[static_cast<size_t>(r)]->kind : 0;
      row += std::to_string(kind);
      if (c + 1 < columns_.size()) row += ",";
    }
    if (r == 0) {
      lines.push_back("const int LevelEditor::colorsArr[8][8]= {{" + row + "},");
    } else if (r == n - 1) {
      lines.push_back("{" + row + "}};");
    } else {
      lines.push_back("{" + row + "},");
    }
  }
  return lines;
}

void BoardView::logCurrentBlocks() const {
  for (const std::string& line : currentBlocksLines()) eng::logLine("%s", line.c_str());
}
