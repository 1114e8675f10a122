/*
 * Judges a pin for the line being filled by asking a solver, loaded with the board's completed
 * lines, whether a code that agrees with their marks still exists. The lines are read once, in the
 * constructor, so a rule object describes the board as it stood then, and a newly scored line
 * needs a new object. Check tries the whole line first and runs narrower searches only after a
 * refusal, to choose the reason.
 */
#include "core/hard_mode_rule.hpp"

#include <algorithm>

namespace pinlock {

HardModeRule::HardModeRule(std::span<const std::int32_t> offered, const Grid& grid)
    : solver_(std::vector<std::int32_t>(offered.begin(), offered.end()),
              grid.lines().empty() ? 0 : grid.lines()[0].cells.size(), 0),
      cells_(solver_.cells()),
      pins_(solver_.pins()) {
  const auto& lines = grid.lines();
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (lines[l].state != LineState::completed) continue;
    solver_.AddScoredLine(std::vector<Cell>(lines[l].cells.begin(), lines[l].cells.end()));
  }
}

// Fixes one cell and leaves the others 0, meaning free, so the answer ignores the line's other
// pins.
bool HardModeRule::AnyWith(std::size_t cell, std::int32_t pin) const {
  std::vector<std::int32_t> fixed(cells_, 0);
  fixed[cell] = pin;
  return solver_.AgreeingWith(fixed).has_value();
}

std::optional<HardModeRefusal> HardModeRule::Check(std::span<const std::int32_t> line, std::int32_t cell,
                                                   std::int32_t pin) const {
  // With no scored line there are no marks to contradict, so nothing is refused.
  if (solver_.scoredLines() == 0 || cell < 0 || static_cast<std::size_t>(cell) >= cells_ || line.size() != cells_)
    return std::nullopt;
  const auto at = static_cast<std::size_t>(cell);
  std::vector<std::int32_t> fixed(line.begin(), line.end());
  fixed[at] = pin;
  if (solver_.AgreeingWith(fixed)) return std::nullopt;

  // Refused: name the plainest fact of the marks that rules it out.
  if (AnyWith(at, pin)) return HardModeRefusal{HardModeRefusal::Reason::notWithLine, pin, cell};
  bool inCode = false;
  for (std::size_t c = 0; c < cells_ && !inCode; ++c) inCode = c != at && AnyWith(c, pin);
  if (!inCode) return HardModeRefusal{HardModeRefusal::Reason::notInCode, pin, cell};
  // The one pin the cell can hold, if the marks leave only one.
  std::int32_t only = 0;
  // Two candidates settle it: if 3 and 5 both fit the cell, 5 finds `only` already at 3 and the
  // reason is notInCell.
  for (const std::int32_t q : pins_) {
    if (!AnyWith(at, q)) continue;
    if (only != 0) return HardModeRefusal{HardModeRefusal::Reason::notInCell, pin, cell};
    only = q;
  }
  if (only == 0) return HardModeRefusal{HardModeRefusal::Reason::notWithLine, pin, cell};
  return HardModeRefusal{HardModeRefusal::Reason::cellIs, only, cell};
}

bool HardModeRule::LevelUnderway(const Grid& grid) noexcept {
  if (grid.state() != GridState::inProgress) return false;
  const auto& lines = grid.lines();
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (lines[l].state == LineState::completed) return true;
    if (lines[l].state != LineState::active) continue;
    for (const Cell& c : lines[l].cells)
      if (c.state == CellState::placed) return true;
  }
  return false;
}

}  // namespace pinlock
