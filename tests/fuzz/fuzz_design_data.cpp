// Designer data: any text is a design the game can build or a DataFileError, never a crash or a game
// that grows past the named limits.
#include <cstdlib>

#include "design/design_data.hpp"
#include "fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const pinlock::DesignData design = pinlock::ParseDesignData("design.json", fuzz::Text(data, size));
    if (design.poolCopies > pinlock::DesignLimits::kMaxPoolCopies.value) std::abort();
    for (const auto& level : design.levels) {
      if (level.cell.b > pinlock::DesignLimits::kMaxCellsPerLine.value ||
          level.line.b > pinlock::DesignLimits::kMaxLinesPerLevel.value)
        std::abort();
    }
  } catch (const pinlock::DataFileError&) {
  }
  return 0;
}
