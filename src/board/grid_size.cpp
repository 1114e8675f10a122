/*
 * Turns line and cell numbers into world positions, centring the board on this object's own
 * position. Every query first takes the counts from the live grid, so callers need not call Sync
 * beforehand.
 */
#include "board/grid_size.hpp"

#include <algorithm>

#include "core/master_dux.hpp"
#include "engine/transform.hpp"

namespace pinlock {

glm::vec3 GridSize::GetWorldPos(std::int32_t line, std::int32_t cell, bool withOffset) {
  GridSize* instance = Instance();
  return instance != nullptr ? instance->_GetWorldPos(line, cell, withOffset) : glm::vec3(0.0f);
}

glm::vec3 GridSize::_GetWorldPos(std::int32_t line, std::int32_t cell, bool withOffset) {
  Sync(MasterDux::State()->grid);
  // Small boards get a little air between lines; from 6 lines on they close up (whole-number quotient).
  const float gap = 0.25f * (1.0f - static_cast<float>(std::min(m_lineCount / 6, 1)));
  const float x =
      (withOffset ? m_offsetCell.x * (static_cast<float>(cell) + 0.5f) : 0.0f) - m_cellSize * m_cellCount * 0.5f;
  const float z = m_lineDistance - m_lineDistance * m_lineCount * 0.5f + (gap + m_lineDistance) * line +
                  (withOffset ? m_offsetCell.z : 0.0f);
  return (m_transform != nullptr ? m_transform->position() : glm::vec3(0.0f)) + glm::vec3(x, 0.0f, z);
}

void GridSize::Sync(const GridPtr& grid) {
  m_last = grid;
  if (!grid || grid->lines().empty()) return;
  m_lineCount = static_cast<std::int32_t>(grid->lines().size());
  m_cellCount = static_cast<std::int32_t>(grid->lines()[0].cells.size());
}

void GridSize::SingletonAwake() { m_transform = &transform(); }

}  // namespace pinlock
