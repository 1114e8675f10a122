#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/code_solver.hpp"
#include "core/grid.hpp"

namespace pinlock {

// Why hard mode turns a pin down, in the terms the player is told.
struct HardModeRefusal {
  enum class Reason : std::int32_t {
    notInCode = 1,    // no code that fits the marks holds the pin at all
    cellIs = 2,       // the marks leave one pin for the cell, and it is `pin`
    notInCell = 3,    // the pin is in the code, but the marks keep it out of that cell
    notWithLine = 4,  // the pin could go there, but not together with the line's other pins
  };

  Reason reason = Reason::notInCode;
  std::int32_t pin = 0;   // the tapped pin; for cellIs the pin the cell must hold
  std::int32_t cell = 0;  // the cell, from 0

  friend bool operator==(const HardModeRefusal&, const HardModeRefusal&) = default;
};

// Hard mode: every line must be a code that agrees with all the marks so far. Checked pin by pin as
// the line fills, so a pin is refused as soon as no such code could hold it beside the pins already
// in the line; a line that took only allowed pins is then one that agrees.
class HardModeRule {
 public:
  // `offered`: the row the code is drawn from; `grid`: the board as it stands.
  HardModeRule(std::span<const std::int32_t> offered, const Grid& grid);

  // Whether `pin` may go in `cell` of the active line, where `line` holds the active line's pins so
  // far (0 for a free cell, the pins waiting to land included); the reason when it may not.
  [[nodiscard]] std::optional<HardModeRefusal> Check(std::span<const std::int32_t> line, std::int32_t cell,
                                                     std::int32_t pin) const;

  // Whether the board has a move on it and is not finished: hard mode cannot change then.
  [[nodiscard]] static bool LevelUnderway(const Grid& grid) noexcept;

 private:
  [[nodiscard]] bool AnyWith(std::size_t cell, std::int32_t pin) const;

  CodeSolver solver_;
  std::size_t cells_;
  std::vector<std::int32_t> pins_;
};

}  // namespace pinlock
