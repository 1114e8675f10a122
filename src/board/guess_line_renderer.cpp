/*
 * Turns each newly offered list of pins into a row of triggers standing on a matching tray. The
 * store subscription hands a changed list to Sync, which clears the old triggers, picks the tray
 * by pin count, takes the pin spots from Positions and asks Nearer for one shift. Pins, renderer
 * and tray all move by that same shift, so they keep their places relative to each other. Nearer
 * works from the camera's field of view and the tray's bounds.
 */
#include "board/guess_line_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "board/camera_fov_placement.hpp"
#include "board/pin_trigger.hpp"
#include "core/master_dux.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "ui/ui_util.hpp"

namespace pinlock {

// Odd counts from 7 put the extra pin in the first row and shift the second by half a space, so
// its pins stand between those in front. Any count outside 6 to 10 stays in a single row.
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

std::vector<glm::vec3> GuessLineRenderer::Positions(std::int32_t n, float space, float rowSpace, glm::vec3 startPos) {
  const Layout layout = LayoutFor(n, space);
  std::vector<glm::vec3> positions;
  for (std::int32_t k = 0; k < layout.firstRow; ++k) {
    positions.push_back(startPos + glm::vec3(-layout.halfWidth + static_cast<float>(k) * space, 0.0f, 0.0f));
  }
  for (std::int32_t k = 0; k < layout.secondRow; ++k) {
    positions.push_back(startPos +
                        glm::vec3(-layout.halfWidth + layout.shift + static_cast<float>(k) * space, 0.0f, -rowSpace));
  }
  return positions;
}

void GuessLineRenderer::Awake() { m_transform = &transform(); }

void GuessLineRenderer::OnEnable() {
  MasterDux::Stream()
      .Subscribe([this](const MasterDux::StoreType::Published& state) {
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
  // Recorded even for a null or empty list, which returns before the clearing and so leaves the
  // earlier triggers standing.
  m_lastLine = guess;
  if (!guess || guess->empty()) return;
  UIUtil::DestoryChildren(*m_transform);
  const auto n = static_cast<std::int32_t>(guess->size());
  const MeshAsset& tray = GetMesh(n);
  const Layout layout = LayoutFor(n, m_space);
  std::vector<glm::vec3> positions = Positions(n, m_space, m_rowSpace, m_startPos);
  glm::vec3 firstRowCentre = m_startPos;
  if (layout.firstRow > 0) {
    // Midpoint of the row's first and last pin: for 7 pins at space 1, (-2 + 1) / 2 = -0.5 from
    // the start.
    firstRowCentre = (positions.front() + positions[static_cast<std::size_t>(layout.firstRow) - 1]) * 0.5f;
  }
  const glm::vec3 origin(-layout.halfWidth, 0.0f, 0.0f);
  const glm::vec3 nearer = Nearer(firstRowCentre, tray, origin + tray.pivot, n);
  for (glm::vec3& p : positions) p += nearer;
  transform().SetPosition(origin + nearer);
  if (m_meshFilter != nullptr) {
    m_meshFilter->mesh = tray.mesh;
    m_meshFilter->material = std::make_shared<engine::Material>(tray.color);
    m_meshFilter->sortingLayer = tray.sortingLayer;
    // The spot Nearer measured the tray at, plus the shift; changing one without the other breaks
    // the left clearance.
    m_meshFilter->transform().SetPosition(transform().position() + tray.pivot);
  }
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
    trigger->SetState((*guess)[i], static_cast<std::int32_t>(i), gameObject());
  }
}

glm::vec3 GuessLineRenderer::Nearer(glm::vec3 firstRowCentre, const MeshAsset& tray, glm::vec3 trayAt,
                                    std::int32_t offered) const {
  if (m_pinAcross <= 0.0f || m_camera == nullptr) return glm::vec3(0.0f);
  float fov = m_camera->fieldOfView;
  if (const GridPtr& grid = MasterDux::State()->grid; m_fovPlacement != nullptr && grid) {
    fov = m_fovPlacement->FovFor(*grid, offered);
  }
  // Half the view's height at depth 1. At 90 degrees it is 1, so a pin 1 wide meant to span 0.1 of
  // the height goes to depth 5, where the view is 10 high.
  const float tangent = std::tan(glm::radians(fov) * 0.5f);
  const glm::vec3 eye = m_camera->transform().position();
  const glm::quat rotation = m_camera->transform().rotation();
  // The depth at which the pin's width is that share of the height the field of view spans.
  const float depth = m_pinWidth / (m_pinAcross * 2.0f * tangent);
  // Maps view shares to a ray with z = 1, so scaling by depth gives distance along the camera's
  // axis, not along the ray. A y share of 0 is the top, hence the flipped sign.
  const auto shiftFor = [&](float x) {
    const glm::vec3 sight((2.0f * x - 1.0f) * tangent * m_viewAspect, (1.0f - 2.0f * m_anchor.y) * tangent, 1.0f);
    return eye + rotation * sight * depth - firstRowCentre;
  };
  // The tray's left edge on the view, as a share of its width.
  const auto leftEdge = [&](glm::vec3 shift) {
    // Without a mesh the edge counts as fully right, so the row is not pushed off its anchor.
    float left = 1.0f;
    if (!tray.mesh) return left;
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 offset(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f);
      const glm::vec3 seen =
          glm::inverse(rotation) * (trayAt + tray.mesh->center + offset * tray.mesh->size + shift - eye);
      // Corners behind the camera have no meaningful projection and are skipped.
      if (seen.z > 0.0f) left = std::min(left, 0.5f + 0.5f * seen.x / (seen.z * tangent * m_viewAspect));
    }
    return left;
  };
  float x = m_anchor.x;
  glm::vec3 shift = shiftFor(x);
  // Moving the row magnifies it a little on the way (perspective), so the move is found in a few steps.
  for (int pass = 0; pass < 4; ++pass) {
    const float lack = m_clearLeft - leftEdge(shift);
    // A left edge at 0.01 with 0.05 to keep clear moves x from 0.5 to 0.54. A negative lack moves
    // it back, but not left of the anchor.
    const float next = std::max(m_anchor.x, x + lack);
    if (std::abs(next - x) < 1e-4f) break;
    x = next;
    shift = shiftFor(x);
  }
  return shift;
}

}  // namespace pinlock
