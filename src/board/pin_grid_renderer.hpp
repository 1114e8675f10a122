#pragma once

#include "board/object_template.hpp"
#include "core/grid.hpp"
#include "engine/component.hpp"

namespace pinlock {

// Builds one line object per board line whenever a new board (a new version) arrives; placements
// on the same board leave the lines to themselves.
class PinGridRenderer final : public engine::Component {
 public:
  ObjectTemplate m_lineTemplate;  // makes an object carrying a LineRenderer
  GridPtr m_lastGrid;
  engine::Transform* m_transform = nullptr;  // the parent of the line objects

  void Sync(const GridPtr& grid);

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace pinlock
