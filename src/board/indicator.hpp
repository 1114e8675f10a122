#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/timers.hpp"
#include "engine/tween.hpp"

namespace pinlock {

// One result marker of a scored cell. Indicators are made once by the pool and only shown, moved
// and switched off.
class Indicator final : public engine::Component {
 public:
  static constexpr float kGrowSeconds = 0.75f;
  static constexpr float kSettleSeconds = 0.25f;
  static constexpr float kOvershoot = 1.2f;

  // Raised when the pop-in has ended; the template sets its listeners.
  std::vector<std::function<void()>> m_onShowEnd;
  engine::Transform* m_transform = nullptr;
  // Sounded with the tick as it starts to grow: the pool gives each mark its own. None below 0.
  engine::SoundId m_sound = -1;

  // Shows the indicator at `worldPos` under `parent` as the `pos`-th of its line: it pops in after
  // Config::animationSpeed x pos seconds, with a haptic tick as it starts to grow.
  void Place(const glm::vec3& worldPos, engine::Transform& parent, std::int32_t pos);
  void Sync(const glm::vec3& scale);
  void Hide();
  [[nodiscard]] bool isActive() const noexcept;

 protected:
  void Awake() override;
  // A marker switched off mid-pop must not tick or grow later, nor fight its next pop over the scale.
  void OnDisable() override;

 private:
  [[nodiscard]] engine::Transform& OwnTransform() { return m_transform != nullptr ? *m_transform : transform(); }
  void StopPop();
  void Tick() const;

  std::optional<engine::TweenHandle> m_tween;
  std::optional<engine::TimerId> m_tick;
};

}  // namespace pinlock
