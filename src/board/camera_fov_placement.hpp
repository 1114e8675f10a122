#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/grid.hpp"
#include "engine/component.hpp"

namespace engine {
class Camera;
}

namespace pinlock {

// Widens the camera for larger boards and longer offered rows, once per new board.
class CameraFOVPlacement final : public engine::Component {
 public:
  struct Entry {
    std::int32_t m_cellSize = 0;  // the size it applies to
    float m_fov = 0.0f;           // degrees
  };

  engine::Camera* m_camera = nullptr;
  std::vector<Entry> m_entries;  // by cells per line
  std::vector<Entry> m_guess;    // by offered pins
  float m_defaultFov = 60.0f;
  std::int32_t m_lastGridVersion = -1;

  // The entry's field of view, `def` when it is 0. Throws std::runtime_error when no entry has the size.
  [[nodiscard]] static float GetFOV(std::span<const Entry> entries, std::int32_t cellSize, float def);
  // The field of view a board with these lines and offered pins gets; the default without lines.
  [[nodiscard]] float FovFor(const Grid& grid, std::int32_t offered) const;
  void Sync(const GridPtr& grid);

 protected:
  void Start() override;
};

}  // namespace pinlock
