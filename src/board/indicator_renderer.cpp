#include "board/indicator_renderer.hpp"

#include "board/grid_size.hpp"
#include "board/indicator.hpp"
#include "board/indicator_pool.hpp"
#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "ui/ui_util.hpp"

namespace pinlock {

// Walks from the end. The test compares before it decrements, so index 0 is still visited and an
// empty view falls through to -1 without unsigned wraparound.
std::int32_t IndicatorRenderer::GetIndex(const LinesView& lines) noexcept {
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (lines[i].state == LineState::completed) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void IndicatorRenderer::OnEnable() {
  m_transform = &transform();
  auto states = MasterDux::Stream();
  states.Select([](const MasterDux::Published& s) { return s->level ? s->level->version() : -1; })
      .Subscribe([this](const std::int32_t& version) {
        if (version == m_lastlevelVersion) return;
        m_lastlevelVersion = version;
        ClearAll();
      })
      .AddToDisable(*this);
  states.Select([](const MasterDux::Published& s) { return s->grid; })
      .Subscribe([this](const GridPtr& grid) {
        // m_lastGrid outlives a disable, so switching this component back on with an unchanged
        // grid schedules nothing again.
        if (grid == m_lastGrid) return;
        OnGrid(grid);
      })
      .AddToDisable(*this);
}

void IndicatorRenderer::OnGrid(const GridPtr& grid) {
  m_lastGrid = grid;
  const std::int32_t i = grid ? GetIndex(grid->lines()) : -1;
  if (i < 0) {
    ClearAll();
    return;
  }
  if (i == m_index) return;
  // In play one line is scored at a time; a board played back from the save arrives with several.
  const std::int32_t first = i > m_index ? m_index + 1 : i;
  m_index = i;
  engine::World& world = engine::World::Current();
  // Drops the ids of timers that have already fired, so the list does not grow with every scored
  // line.
  std::erase_if(m_pending, [&world](engine::TimerId id) { return !world.timers().Pending(id); });
  m_pending.push_back(world.After(
      kShowDelay,
      [this, grid, first, i] {
        for (std::int32_t line = first; line <= i; ++line)
          PlaceLine(line, grid->lines()[static_cast<std::size_t>(line)].cells);
      },
      LifeToken()));
}

// Places at once, without kShowDelay, and relies on m_index already naming the line.
void IndicatorRenderer::PlaceIndicator(std::span<const Cell> cells) { PlaceLine(m_index, cells); }

void IndicatorRenderer::PlaceLine(std::int32_t line, std::span<const Cell> cells) {
  engine::Transform& parent = m_transform != nullptr ? *m_transform : transform();
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const auto cell = static_cast<std::int32_t>(c);
    // A pool without a free indicator has logged it; the line goes on without that marker.
    if (Indicator* indicator = IndicatorPool::GetIndicator(cells[c].state)) {
      // The column doubles as the position in the pop order, so markers appear from cell 0
      // onwards. Parenting them here is what lets ClearAll() reach them.
      indicator->Place(GridSize::GetWorldPos(line, cell, true), parent, cell);
    }
  }
}

void IndicatorRenderer::ClearAll() {
  if (engine::World* world = engine::World::CurrentOrNull()) {
    for (engine::TimerId id : m_pending) world->CancelTimer(id);
  }
  m_pending.clear();
  UIUtil::DisableChildren(m_transform != nullptr ? *m_transform : transform());
  m_index = -1;
}

}  // namespace pinlock
