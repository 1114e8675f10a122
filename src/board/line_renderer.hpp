#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "board/mesh_asset.hpp"
#include "core/grid.hpp"
#include "engine/component.hpp"
#include "engine/timers.hpp"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace pinlock {

// One board line. A line waiting its turn hides below the board (y = -1, not drawn) and leaves a faint
// outline of itself in its place, so the player sees the whole board and the lines left from the start;
// when it becomes the active line it rises, with input paused, and the ok pins carried from the line
// before hop in.
class LineRenderer final : public engine::Component {
 public:
  static constexpr float kRiseWaitSeconds = 1.0f;
  static constexpr float kRiseSeconds = 1.0f;
  static constexpr float kHiddenY = -1.0f;
  // How much of the line's colour its outline keeps while the line waits.
  static constexpr float kWaitingAlpha = 0.28f;

  struct Entry {
    std::int32_t size = 0;
    MeshAsset mesh;
  };

  std::vector<Entry> m_entries;                  // line meshes by cells per line
  engine::MeshRenderer* m_meshFilter = nullptr;  // on a child, placed at the mesh's pivot
  std::optional<MeshAsset> m_socket;             // drawn under each cell
  std::int32_t m_line = 0;
  GridPtr m_last;
  engine::Transform* m_transform = nullptr;
  bool m_isLineActive = false;  // true when the line was unactive at the last sync

  // Shows line `line` with the mesh for `cellSize` cells at `pos`, then follows the board.
  engine::Transform& Set(std::int32_t line, std::int32_t cellSize, glm::vec3 pos);
  // Throws std::runtime_error "Size not found" when no entry has that size.
  [[nodiscard]] const MeshAsset& GetMesh(std::int32_t cellSize) const;
  void Sync(const GridPtr& grid);
  // The pins the line holds hop up into their cells (not on a won board): the carried ok pins, and
  // on a board played back from the save the placed ones too.
  void PlaceOkPin(GridState state, std::span<const Cell> cells);

  [[nodiscard]] bool IsRising() const noexcept { return m_pausedInput; }
  // Whether the line's meshes are drawn: not while it waits below the board.
  [[nodiscard]] bool IsShown() const noexcept { return m_shown; }
  // The faint outline left in the line's place while it waits.
  [[nodiscard]] const engine::MeshRenderer* WaitingOutline() const noexcept { return m_waiting; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show(bool shown);

  engine::MeshRenderer* m_waiting = nullptr;  // the faint outline in the line's place
  bool m_pausedInput = false;
  bool m_firstSync = true;
  bool m_shown = true;
};

}  // namespace pinlock
