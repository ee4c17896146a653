// The level file reader and its checks: whatever it accepts keeps the board's limits.
#include "FuzzSupport.h"
#include "board/LevelFile.h"
#include "level/board_view/BrickStruct.h"

namespace {

bool keepsLimits(const LevelFile& f) {
  if (f.randColor < 1 || f.randColor > LevelFile::kMaxColors) return false;
  if (f.maxColors < 0 || f.maxColors > f.randColor) return false;
  // maxColors is known not to be negative here, so the cast keeps its value. A maxColors of 2
  // needs exactly two collect counts, while columns may be fewer than kColumns.
  if (f.collectCounts.size() != size_t(f.maxColors) || f.columns.size() > size_t(LevelFile::kColumns))
    return false;
  for (const auto& column : f.columns) {
    if (column.size() > size_t(LevelFile::kColumnCapacity)) return false;
    for (const LevelCell& cell : column) {
      // kRandom is accepted by its own test, beside the range from kRed to kEmpty.
      bool known =
          (cell.kind >= BrickKind::kRed && cell.kind <= BrickKind::kEmpty) || cell.kind == BrickKind::kRandom;
      if (!known || cell.crack < 0 || cell.crack > LevelFile::kMaxCrack) return false;
    }
  }
  return f.crackedCount() >= 0 && f.goalCount() >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  LevelFileResult result = parseLevelFile(std::vector<uint8_t>(data, data + size));
  if (result.level && !keepsLimits(*result.level)) fuzz::brokenPromise();
  // A refusal has to carry a reason; a level that comes with an error text passes.
  if (!result.level && result.error.empty()) fuzz::brokenPromise();
  return 0;
}
