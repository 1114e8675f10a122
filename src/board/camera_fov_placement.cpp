/*
 * Sets the camera's field of view from two size tables, cells per line and offered pins, when the
 * store publishes a grid whose version differs from the last one handled.
 */
#include "board/camera_fov_placement.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/master_dux.hpp"
#include "engine/camera.hpp"

namespace pinlock {

float CameraFOVPlacement::GetFOV(std::span<const Entry> entries, std::int32_t cellSize, float def) {
  for (const Entry& e : entries) {
    if (e.m_cellSize == cellSize) return e.m_fov == 0.0f ? def : e.m_fov;
  }
  throw std::runtime_error("no field of view for size " + std::to_string(cellSize));
}

void CameraFOVPlacement::Start() {
  MasterDux::Stream()
      .Subscribe([this](const MasterDux::StoreType::Published& state) {
        if (state->grid && state->grid->version() != m_lastGridVersion) Sync(state->grid);
      })
      .AddTo(*this);
}

float CameraFOVPlacement::FovFor(const Grid& grid, std::int32_t offered) const {
  if (grid.lines().empty()) return m_defaultFov;
  const float fov = GetFOV(m_entries, static_cast<std::int32_t>(grid.lines()[0].cells.size()), m_defaultFov);
  // A zero guess entry stays 0 here and so leaves the line's angle alone: 60 with 0 gives 60, 60
  // with 70 gives 70.
  return std::max(fov, GetFOV(m_guess, offered, 0.0f));
}

void CameraFOVPlacement::Sync(const GridPtr& grid) {
  // Recorded before the empty check, so a grid without lines is not tried again until its version
  // changes.
  m_lastGridVersion = grid->version();
  if (grid->lines().empty()) return;
  const float fov = FovFor(*grid, static_cast<std::int32_t>(MasterDux::State()->guessline->size()));
  if (m_camera != nullptr) m_camera->fieldOfView = fov;
}

}  // namespace pinlock
