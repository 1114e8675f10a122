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

 protected:
  void Start() override;
};

}  // namespace pinlock
