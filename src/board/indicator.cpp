/*
 * Runs a marker's pop-in: Place puts it under its parent, then one tween grows it past full size
 * and a second settles it at 1 before the listeners are called. A separate timer fires the haptic
 * tick and sound when the growth begins. The tween and timer handles are the record of a running
 * pop, and StopPop clears both before a new one starts or when the marker is disabled.
 */
#include "board/indicator.hpp"

#include <glm/gtc/quaternion.hpp>

#include "core/config.hpp"
#include "engine/fault.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "services/vibration_service.hpp"

namespace pinlock {

void Indicator::Awake() { m_transform = &transform(); }

void Indicator::Place(const glm::vec3& worldPos, engine::Transform& parent, std::int32_t pos) {
  StopPop();
  engine::Transform& own = OwnTransform();
  const glm::quat worldRotation = own.rotation();
  gameObject().SetActive(true);
  gameObject().SetParent(&parent.gameObject());
  // Cancels the new parent's rotation, so the marker keeps the world rotation read before the
  // move.
  own.localRotation = glm::inverse(parent.rotation()) * worldRotation;
  own.SetPosition(worldPos);

  // At an animation speed of 0.2, position 3 waits 0.6 seconds; position 0 ticks at once, without
  // a timer.
  const float delay = Config::animationSpeed * static_cast<float>(pos);
  m_tween = engine::Vector3Tween(glm::vec3(0.0f), glm::vec3(kOvershoot), kGrowSeconds)
                .SetEase(engine::Ease::CubicOut)
                .SetDelay(delay)
                .SetOwner(*this)
                .OnStep([this](const glm::vec3& s) { Sync(s); })
                .OnComplete([this] {
                  // Replaces the handle of the finished growth, so StopPop can also stop the
                  // settling.
                  m_tween = engine::Vector3Tween(glm::vec3(kOvershoot), glm::vec3(1.0f), kSettleSeconds)
                                .SetEase(engine::Ease::CubicOut)
                                .SetOwner(*this)
                                .OnStep([this](const glm::vec3& s) { Sync(s); })
                                .OnComplete([this] {
                                  // Cleared before the listeners run, so one that hides or places
                                  // the marker again finds no pop under way.
                                  m_tween.reset();
                                  for (const auto& listener : m_onShowEnd) {
                                    if (listener) engine::Guarded("indicator show end", listener);
                                  }
                                })
                                .Start();
                })
                .Start();
  if (delay <= 0.0f) {
    Tick();
    return;
  }
  m_tick = engine::World::Current().After(
      delay,
      [this] {
        m_tick.reset();
        Tick();
      },
      LifeToken());
}

void Indicator::Tick() const {
  VibrationService::Peek();
  if (m_sound >= 0) engine::Audio::PlayEffect(m_sound);
}

void Indicator::Sync(const glm::vec3& scale) { OwnTransform().localScale = scale; }

// Switching off leads to OnDisable, which ends a running pop.
void Indicator::Hide() { gameObject().SetActive(false); }

bool Indicator::isActive() const noexcept { return gameObject().activeSelf(); }

void Indicator::OnDisable() {
  // Shown again without a new Place (its holder switched back on), it stands at its settled size.
  if (m_tween) Sync(glm::vec3(1.0f));
  // Must follow the scale reset, which needs the tween handle still set to know a pop was cut
  // short.
  StopPop();
}

void Indicator::StopPop() {
  if (m_tween) std::exchange(m_tween, std::nullopt)->Stop(false);
  if (m_tick) {
    // With no current world only the timer's id is forgotten.
    if (engine::World* world = engine::World::CurrentOrNull()) world->CancelTimer(*m_tick);
    m_tick.reset();
  }
}

}  // namespace pinlock
