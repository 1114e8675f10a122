// Designer data: any text is a design the game can build or a DesignDataError, never a crash or a game
// that grows past the named limits.
#include <cstdlib>

#include "design/design_data.hpp"
#include "fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const pinlock::DesignData design = pinlock::ParseDesignData("design.json", fuzz::Text(data, size));
    if (design.poolCopies > pinlock::DesignLimits::kMaxPoolCopies) std::abort();
    for (const auto& level : design.levels) {
      if (level.cell.b > pinlock::DesignLimits::kMaxCellsPerLine ||
          level.line.b > pinlock::DesignLimits::kMaxLinesPerLevel)
        std::abort();
    }
  } catch (const pinlock::DesignDataError&) {
  }
  return 0;
}
