#pragma once

#include "core/grid.hpp"
#include "engine/component.hpp"

namespace pinlock {

// Keeps the placed pins' destination on the first empty cell of the active line, refreshed at every
// publication, so a placement reads the cell it fills before its own dispatch moves the board on.
class PinTargetController final : public engine::Component {
 public:
  GridPtr m_last;

  void Sync(const GridPtr& grid);
  // Points the destination at the next empty cell of `grid`. A placement calls it with the live
  // board after its dispatch, so several placements in one frame fill consecutive cells.
  static void Target(const Grid& grid);
  // The index in its line of the cell the next placement on `grid` fills; -1 when there is none.
  [[nodiscard]] static int TargetCell(const Grid& grid);

 protected:
  void Start() override;
};

}  // namespace pinlock
