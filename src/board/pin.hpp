#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "engine/component.hpp"
#include "engine/tween.hpp"

namespace pinlock {

// A pin object of one kind. Pins are made once by the pool and only moved, shown and hidden.
class Pin final : public engine::Component {
 public:
  static constexpr float kLegSeconds = 0.5f;
  static constexpr float kArcHeight = 2.0f;
  static constexpr int kNoLanding = -1;

  std::int32_t m_id = 1;  // the pin kind, set in the template
  engine::Transform* m_transform = nullptr;
  std::optional<engine::TweenHandle> m_tween;  // the first leg of the current move

  // A one-second hop on an arc raised 2 units over the midpoint: ease-in up, ease-out down.
  // A first leg still running completes at once (that older move goes on to its own second leg,
  // which the newer move overrides because it was started later). A pin placed into cell
  // `landingCell` of its line sounds that cell's landing as it arrives.
  void Move(glm::vec3 start, glm::vec3 end, bool onTargetVibrate, int landingCell = kNoLanding);
  void Sync(const glm::vec3& position);
  // A ghost stands dimmed in a cell for a tap that waits its turn; any move makes it a pin again.
  void SetGhost(bool ghost, float alpha = 1.0f);
  [[nodiscard]] bool isGhost() const noexcept { return m_ghost; }

 protected:
  void Awake() override;

 private:
  bool m_ghost = false;
};

}  // namespace pinlock
