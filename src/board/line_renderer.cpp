/*
 * Builds one board line from meshes and sockets, then follows the published grids and moves the
 * line between waiting below the board and standing in it. Set() has to run first, since it stores
 * the line index, makes the outline and subscribes; from then on each new grid goes through
 * Sync(). When the line leaves the unactive state, Sync() pauses input and starts a timer, then a
 * rising tween, then the pin hops, and gives input back at the end. Show() keeps the line's own
 * meshes and its waiting outline opposite to each other throughout.
 */
#include "board/line_renderer.hpp"

#include <stdexcept>
#include <utility>

#include "board/grid_size.hpp"
#include "board/pin_animation_controller.hpp"
#include "board/touch_input.hpp"
#include "core/config.hpp"
#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/transform.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"
#include "ui/reduced_motion.hpp"

namespace pinlock {

void LineRenderer::Awake() { m_transform = &transform(); }

void LineRenderer::OnDestroy() {
  // A board replaced while its line rises must not leave the new board without input.
  if (m_pausedInput) TouchInput::ReleasePause();
}

const MeshAsset& LineRenderer::GetMesh(std::int32_t cellSize) const {
  for (const Entry& e : m_entries) {
    if (e.size == cellSize) return e.mesh;
  }
  throw std::runtime_error("Size not found");
}

engine::Transform& LineRenderer::Set(std::int32_t line, std::int32_t cellSize, glm::vec3 pos) {
  m_line = line;
  const MeshAsset& asset = GetMesh(cellSize);
  if (m_meshFilter != nullptr) {
    m_meshFilter->mesh = asset.mesh;
    m_meshFilter->material = std::make_shared<engine::Material>(asset.color);
    m_meshFilter->sortingLayer = asset.sortingLayer;
    m_meshFilter->transform().localPosition = asset.pivot;
  }
  transform().SetPosition(pos);
  // Drawn at the board's height while the line waits below it.
  engine::GameObject& outline = gameObject().CreateChild("Waiting");
  // The line's root waits at y = -1, so the child is raised by 1 to cancel that: -1 + 1 leaves the
  // outline at the plain pivot height.
  outline.transform().localPosition = asset.pivot + glm::vec3(0.0f, -kHiddenY, 0.0f);
  m_waiting = &outline.AddComponent<engine::MeshRenderer>();
  m_waiting->mesh = asset.mesh;
  m_waiting->material = std::make_shared<engine::Material>(asset.color.WithAlpha(asset.color.a * kWaitingAlpha));
  m_waiting->sortingLayer = asset.sortingLayer;
  m_waiting->SetEnabled(!m_shown);
  if (m_socket) {
    // Cell positions come in world space; taking off the line's origin turns them into offsets
    // from the root, so the sockets sink and rise with the line.
    const glm::vec3 origin = GridSize::GetWorldPos(line, 0, false);
    for (std::int32_t cell = 0; cell < cellSize; ++cell) {
      engine::GameObject& socket = gameObject().CreateChild("Socket " + std::to_string(cell));
      socket.transform().localPosition = GridSize::GetWorldPos(line, cell, true) - origin + m_socket->pivot;
      auto& renderer = socket.AddComponent<engine::MeshRenderer>();
      renderer.mesh = m_socket->mesh;
      renderer.material = std::make_shared<engine::Material>(m_socket->color);
      renderer.sortingLayer = m_socket->sortingLayer;
    }
  }
  MasterDux::Stream()
      .Subscribe([this](const MasterDux::StoreType::Published& state) {
        // A publication that carries the same grid is ignored, so changes elsewhere in the state
        // cost nothing here.
        if (state->grid != m_last) Sync(state->grid);
      })
      .AddTo(*this);
  return transform();
}

void LineRenderer::Sync(const GridPtr& grid) {
  m_last = grid;
  // An index outside the grid leaves the line as it stands, and m_firstSync stays set for the next
  // grid that does contain it.
  if (!grid || m_line < 0 || m_line >= static_cast<std::int32_t>(grid->lines().size())) return;
  const LineView line = grid->lines()[static_cast<std::size_t>(m_line)];
  const bool unactive = line.state == LineState::unactive;
  // A line that is in play from the start stands in place; on a board played back from the save it
  // already holds pins.
  if (std::exchange(m_firstSync, false) && !unactive) PlaceOkPin(grid->state(), line.cells);
  // Only a change is acted on. m_isLineActive starts false, so a line that is unactive at its
  // first sync goes to the else branch and hides, while one in play from the start sees no change
  // and does not rise.
  if (unactive != m_isLineActive) {
    const glm::vec3 here = transform().position();
    if (!unactive) {
      TouchInput::Pause(true);
      m_pausedInput = true;
      // State and cells are copied because the callbacks below run seconds later, when another
      // grid may have taken this one's place.
      const GridState state = grid->state();
      const std::vector<Cell> cells(line.cells.begin(), line.cells.end());
      // Counted after the kRiseWaitSeconds timer and before the rise itself, and longer by one
      // animationSpeed for each cell: a line of 4 waits 4 of them plus addExtraDelay.
      const float delay = Config::addExtraDelay + Config::animationSpeed * static_cast<float>(cells.size());
      engine::World::Current().After(
          kRiseWaitSeconds,
          [this, delay, state, cells] {
            // Setting y to zero gives the place in the board: (x, -1, z) rises to (x, 0, z).
            const glm::vec3 to = transform().position() * glm::vec3(1.0f, 0.0f, 1.0f);
            // Without motion the line stands in its place for the time it would have risen.
            const glm::vec3 from = ReducedMotion() ? to : transform().position();
            engine::Vector3Tween(from, to, kRiseSeconds)
                .SetEase(engine::Ease::CubicOut)
                .SetDelay(delay)
                .SetOwner(*this)
                .OnStep([this](const glm::vec3& p) {
                  transform().SetPosition(p);
                  // The meshes stay off while the line is still exactly at -1 and appear with its
                  // first movement. With reduced motion y is 0 from the start, so the first step
                  // shows them.
                  if (p.y > kHiddenY) Show(true);
                })
                .OnComplete([this, state, cells] {
                  PlaceOkPin(state, cells);
                  m_pausedInput = false;
                  TouchInput::Pause(false);
                })
                .Start();
          },
          LifeToken());
    } else {
      // Going back to waiting has no animation: the line drops below the board at once and its
      // outline takes over.
      transform().SetPosition({here.x, kHiddenY, here.z});
      Show(false);
    }
  }
  m_isLineActive = unactive;
}

void LineRenderer::Show(bool shown) {
  if (m_shown == shown) return;
  m_shown = shown;
  std::vector<engine::MeshRenderer*> renderers;
  gameObject().GetComponentsInChildren(renderers, true);
  // The search through the children also finds the outline, which has to get the opposite value or
  // it would be drawn together with the line.
  for (engine::MeshRenderer* r : renderers) r->SetEnabled(r == m_waiting ? !shown : shown);
}

void LineRenderer::PlaceOkPin(GridState state, std::span<const Cell> cells) {
  if (state == GridState::find) return;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // A line that rises holds only the carried ok pins, unless the board was played back from the
    // save: then it holds every pin placed before, scored or not.
    if (cells[i].state == CellState::empty) continue;
    const glm::vec3 end = GridSize::GetWorldPos(m_line, static_cast<std::int32_t>(i), true);
    // Each pin starts one unit under its cell, so it seems to come out of the socket. When the
    // pool has no free pin of the kind, Run() returns false and that cell is left without one.
    PinAnimationController::Run(end - glm::vec3(0.0f, 1.0f, 0.0f), end, cells[i].id);
  }
}

}  // namespace pinlock
