/*
 * Finds the first empty cell of the active line and sets its world position as the pin animations'
 * end position, on each newly published grid or when Target is called directly.
 */
#include "board/pin_target_controller.hpp"

#include "board/grid_size.hpp"
#include "board/pin_animation_controller.hpp"
#include "core/master_dux.hpp"

namespace pinlock {

void PinTargetController::Start() {
  MasterDux::Stream()
      .Subscribe([this](const MasterDux::StoreType::Published& state) {
        // Compares pointers, so publishing the same grid object again does not recompute the
        // target.
        if (state->grid != m_last) Sync(state->grid);
      })
      .AddTo(*this);
}

void PinTargetController::Sync(const GridPtr& grid) {
  m_last = grid;
  if (grid) Target(*grid);
}

namespace {

struct CellAt {
  std::int32_t line = -1;
  std::int32_t cell = -1;
};

CellAt NextEmptyCell(const Grid& grid) {
  const auto& lines = grid.lines();
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (lines[l].state != LineState::active) continue;
    const auto& cells = lines[l].cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (cells[c].state == CellState::empty) return {static_cast<std::int32_t>(l), static_cast<std::int32_t>(c)};
    }
    // The first active line decides: when it is full, later lines are not searched.
    return {};
  }
  return {};
}

}  // namespace

void PinTargetController::Target(const Grid& grid) {
  const CellAt next = NextEmptyCell(grid);
  // With no empty cell the previous end position stays set.
  if (next.line >= 0) PinAnimationController::SetEndPos(GridSize::GetWorldPos(next.line, next.cell, true));
}

int PinTargetController::TargetCell(const Grid& grid) { return NextEmptyCell(grid).cell; }

}  // namespace pinlock
