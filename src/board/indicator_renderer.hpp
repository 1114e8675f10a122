#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/grid.hpp"
#include "engine/component.hpp"
#include "engine/timers.hpp"

namespace pinlock {

// Shows the result indicators of each scored line, one second after it was scored, and clears them
// for a new level or a board without scored lines. It is the parent of the indicators on show.
class IndicatorRenderer final : public engine::Component {
 public:
  static constexpr double kShowDelay = 1.0;

  GridPtr m_lastGrid;
  engine::Transform* m_transform = nullptr;
  std::int32_t m_index = -1;  // the line whose indicators are on show
  std::int32_t m_lastlevelVersion = -1;

  // The last completed line, -1 for none.
  [[nodiscard]] static std::int32_t GetIndex(const LinesView& lines) noexcept;
  // One indicator per cell of line m_index, popping in one after the other.
  void PlaceIndicator(std::span<const Cell> cells);

 protected:
  void OnEnable() override;

 private:
  void PlaceLine(std::int32_t line, std::span<const Cell> cells);
  void ClearAll();
  void OnGrid(const GridPtr& grid);

  // Placements waiting out their delay; a new level or a fresh board drops them, so the last
  // puzzle's markers never land on the next one.
  std::vector<engine::TimerId> m_pending;
};

}  // namespace pinlock
