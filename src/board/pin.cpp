/*
 * Moves a pooled pin along an arc made of two tweens and dims it while it is a ghost. Move() is
 * the single way into a hop: it ends the ghost look, finishes an unfinished first leg, shows the
 * object and starts the new first leg, whose completion starts the second. Vibration and landing
 * sound belong to the end of the second leg, or come at once when motion is reduced.
 */
#include "board/pin.hpp"

#include "engine/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/transform.hpp"
#include "services/game_sounds.hpp"
#include "services/vibration_service.hpp"
#include "ui/reduced_motion.hpp"

namespace pinlock {

void Pin::Awake() { m_transform = &transform(); }

void Pin::Sync(const glm::vec3& position) {
  (m_transform != nullptr ? *m_transform : transform()).SetPosition(position);
}

void Pin::SetGhost(bool ghost, float alpha) {
  // Calling it again in the same mode changes nothing, so a ghost's alpha can't be adjusted
  // without making it a pin first.
  if (ghost == m_ghost) return;
  m_ghost = ghost;
  std::vector<engine::MeshRenderer*> renderers;
  gameObject().GetComponentsInChildren(renderers, true);
  for (engine::MeshRenderer* renderer : renderers) {
    if (renderer->material == nullptr) continue;
    engine::Color color = renderer->material->color();
    // Leaving ghost mode sets alpha to 1 and not to a remembered value, so pin materials are
    // expected to be opaque.
    color.a = ghost ? alpha : 1.0f;
    renderer->material->SetColor(engine::Material::kMainColor, color);
  }
}

void Pin::Move(glm::vec3 start, glm::vec3 end, bool onTargetVibrate, int landingCell) {
  SetGhost(false);
  if (m_tween) {
    // m_tween is emptied before the stop and is not cleared when a leg ends by itself, so the
    // handle taken here may belong to a finished tween.
    auto running = *std::exchange(m_tween, std::nullopt);
    running.Stop(true);
  }
  const glm::vec3 delta = end - start;
  const float distance = glm::length(delta);
  // With start equal to end the division would give NaN; the zero direction makes the pin hop
  // straight up and down instead.
  const glm::vec3 direction = distance > 0.0f ? delta / distance : glm::vec3(0.0f);
  // For example, from (0, 0, 0) to (2, 0, 0) the direction is (1, 0, 0) and the apex (1, 2, 0).
  const glm::vec3 apex = start + direction * distance * 0.5f + glm::vec3(0.0f, kArcHeight, 0.0f);

  gameObject().SetActive(true);
  if (ReducedMotion()) {
    // In its cell at once. Held there for the hop's second, so the second leg of an older move
    // (started just above) cannot carry it off again.
    Sync(end);
    if (onTargetVibrate) VibrationService::Peek();
    if (landingCell != kNoLanding) PlayPinLanding(landingCell);
    m_tween = engine::Vector3Tween(end, end, 2.0f * kLegSeconds)
                  .SetOwner(*this)
                  .OnStep([this](const glm::vec3& p) { Sync(p); })
                  .Start();
    return;
  }
  m_tween = engine::Vector3Tween(start, apex, kLegSeconds)
                .SetEase(engine::Ease::CubicIn)
                .SetOwner(*this)
                .OnStep([this](const glm::vec3& p) { Sync(p); })
                .OnComplete([this, apex, end, onTargetVibrate, landingCell] {
                  engine::Vector3Tween(apex, end, kLegSeconds)
                      .SetEase(engine::Ease::CubicOut)
                      .SetOwner(*this)
                      .OnStep([this](const glm::vec3& p) { Sync(p); })
                      .OnComplete([this, onTargetVibrate, landingCell] {
                        if (onTargetVibrate) VibrationService::Peek();
                        // A pin taken off the board mid-flight (a new level) lands silently.
                        if (landingCell != kNoLanding && gameObject().activeSelf()) PlayPinLanding(landingCell);
                      })
                      .Start();
                })
                .Start();
}

}  // namespace pinlock
