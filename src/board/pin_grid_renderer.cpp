/*
 * Turns the published board into line objects under this one. The subscription passes on a grid
 * whose pointer differs from the last one kept, and Sync then compares versions, so another grid
 * object of the same version causes no rebuild.
 */
#include "board/pin_grid_renderer.hpp"

#include "board/grid_size.hpp"
#include "board/line_renderer.hpp"
#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "ui/ui_util.hpp"

namespace pinlock {

void PinGridRenderer::Awake() { m_transform = &transform(); }

void PinGridRenderer::Start() {
  MasterDux::Stream()
      .Subscribe([this](const MasterDux::StoreType::Published& state) {
        if (state->grid != m_lastGrid) Sync(state->grid);
      })
      .AddTo(*this);
}

void PinGridRenderer::Sync(const GridPtr& grid) {
  // A missing or empty grid leaves the existing lines standing.
  if (!grid || grid->lines().empty()) return;
  if (m_lastGrid && grid->version() == m_lastGrid->version()) return;
  m_lastGrid = grid;
  UIUtil::DestoryChildren(*m_transform);
  engine::Scene& scene = gameObject().scene();
  for (std::size_t i = 0; i < grid->lines().size(); ++i) {
    const auto line = static_cast<std::int32_t>(i);
    engine::GameObject& object = m_lineTemplate(scene);
    object.SetName("Line " + std::to_string(i));
    auto* renderer = object.GetComponent<LineRenderer>();
    if (renderer == nullptr) {
      engine::Log::Error("pin grid: the line template has no LineRenderer");
      return;
    }
    const glm::vec3 world =
        renderer
            ->Set(line, static_cast<std::int32_t>(grid->lines()[i].cells.size()), GridSize::GetWorldPos(line, 0, false))
            .position();
    // The world position was read before the parent changes and is written back after it, so the
    // line stays put whatever the parent's transform is.
    object.SetParent(&gameObject());
    object.transform().SetPosition(world);
  }
}

}  // namespace pinlock
