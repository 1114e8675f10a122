/*
 * Shows the offered pins as a row of triggers on a tray, rebuilt whenever the store publishes a
 * different pin list. Sync clears the old children, picks the tray mesh by pin count, and makes
 * one trigger per position that LayoutFor and Positions work out.
 */
#include "board/guess_line_renderer.hpp"

#include <stdexcept>
#include <string>

#include "board/pin_trigger.hpp"
#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "ui/ui_util.hpp"

namespace pinlock {

// Up to 5 pins, or more than 10, stay in one row; 6 to 10 split into two. For odd counts the
// second row is one shorter and shifted by half a space: 7 gives 4 and 3, with the 3 between the
// 4.
GuessLineRenderer::Layout GuessLineRenderer::LayoutFor(std::int32_t n, float space) noexcept {
  switch (n) {
    case 6:
      return {3, 3, 1.5f * space, 0.0f};
    case 7:
      return {4, 3, 2.0f * space, 0.5f * space};
    case 8:
      return {4, 4, 2.0f * space, 0.0f};
    case 9:
      return {5, 4, 2.5f * space, 0.5f * space};
    case 10:
      return {5, 5, 2.5f * space, 0.0f};
    default:
      return {n, 0, space * static_cast<float>(n) * 0.5f, 0.0f};
  }
}

std::vector<glm::vec3> GuessLineRenderer::Positions(std::int32_t n, float space, glm::vec3 startPos) {
  const Layout layout = LayoutFor(n, space);
  std::vector<glm::vec3> positions;
  for (std::int32_t k = 0; k < layout.firstRow; ++k) {
    positions.push_back(startPos + glm::vec3(-layout.halfWidth + static_cast<float>(k) * space, 0.0f, 0.0f));
  }
  for (std::int32_t k = 0; k < layout.secondRow; ++k) {
    positions.push_back(startPos +
                        glm::vec3(-layout.halfWidth + layout.shift + static_cast<float>(k) * space, 0.0f, -space));
  }
  return positions;
}

void GuessLineRenderer::Awake() { m_transform = &transform(); }

void GuessLineRenderer::OnEnable() {
  MasterDux::Stream()
      .Subscribe([this](const MasterDux::StoreType::Published& state) {
        // Compares the list pointers, not the pins, so publishing other state with the same list
        // rebuilds nothing.
        if (state->guessline != m_lastLine) Sync(state->guessline);
      })
      .AddToDisable(*this);
}

const MeshAsset& GuessLineRenderer::GetMesh(std::int32_t size) const {
  for (const Entry& e : m_entries) {
    if (e.size == size) return e.mesh;
  }
  throw std::runtime_error("mesh not found for size: " + std::to_string(size));
}

void GuessLineRenderer::Sync(const PinListPtr& guess) {
  m_lastLine = guess;
  if (!guess || guess->empty()) return;
  UIUtil::DestoryChildren(*m_transform);
  const auto n = static_cast<std::int32_t>(guess->size());
  const MeshAsset& tray = GetMesh(n);
  const Layout layout = LayoutFor(n, m_space);
  // Must come before the tray is placed, since the tray's position is worked out from this one.
  transform().SetPosition({-layout.halfWidth, 0.0f, 0.0f});
  if (m_meshFilter != nullptr) {
    m_meshFilter->mesh = tray.mesh;
    m_meshFilter->material = std::make_shared<engine::Material>(tray.color);
    m_meshFilter->sortingLayer = tray.sortingLayer;
    m_meshFilter->transform().SetPosition(transform().position() + tray.pivot);
  }
  const std::vector<glm::vec3> positions = Positions(n, m_space, m_startPos);
  engine::Scene& scene = gameObject().scene();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    engine::GameObject& object = m_triggerTemplate(scene);
    object.SetName("Trigger " + std::to_string(i));
    object.transform().localPosition = positions[i] + m_offset;
    object.transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    auto* trigger = object.GetComponent<PinTrigger>();
    if (trigger == nullptr) {
      engine::Log::Error("offered row: the trigger template has no PinTrigger");
      return;
    }
    // Both rows together hold exactly n positions, so the index stays within the list.
    trigger->SetState((*guess)[i], static_cast<std::int32_t>(i), gameObject());
  }
}

}  // namespace pinlock
