#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "core/grid.hpp"
#include "engine/scene_singleton.hpp"

namespace pinlock {

// Where the lines and cells of the live board lie in the scene. The board is in the x-z plane:
// x along a line (cell 0 leftmost), z across lines (line 0 nearest), y up; a visible line sits at
// y = 0. Its own position is the board's origin.
class GridSize final : public engine::SceneSingleton<GridSize> {
 public:
  float m_cellSize = 1.5f;
  float m_lineDistance = 1.7f;
  // x: from one cell centre to the next; z: added to cell positions.
  glm::vec3 m_offsetCell{0.0f};
  std::int32_t m_lineCount = 0;
  std::int32_t m_cellCount = 0;
  GridPtr m_last;
  engine::Transform* m_transform = nullptr;

  // Without the offset: the origin of a line object (its left end). With it: the centre of a cell.
  // Reads the live board first, so the answer always matches it. The origin when there is no GridSize.
  [[nodiscard]] static glm::vec3 GetWorldPos(std::int32_t line, std::int32_t cell, bool withOffset);
  [[nodiscard]] glm::vec3 _GetWorldPos(std::int32_t line, std::int32_t cell, bool withOffset);

  // Takes the board's counts; a board without lines keeps the previous ones.
  void Sync(const GridPtr& grid);

 protected:
  void SingletonAwake() override;
};

}  // namespace pinlock
