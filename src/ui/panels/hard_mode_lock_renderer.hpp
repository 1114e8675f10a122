#pragma once

#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace pinlock {

// The hard-mode row of the settings while a level is underway: its switch dimmed, and a tap on the
// row, which changes nothing then, says why in the notice over the screen.
class HardModeLockRenderer final : public engine::Component {
 public:
  static constexpr float kLockedAlpha = 0.4f;

  HardModeLockRenderer() = default;
  explicit HardModeLockRenderer(engine::CanvasGroup* switchGroup) : m_switchGroup(switchGroup) {}

  engine::CanvasGroup* m_switchGroup = nullptr;

  void Sync(bool locked);
  [[nodiscard]] bool locked() const noexcept { return locked_; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Watched<engine::CanvasGroup> switch_;
  bool locked_ = false;
};

}  // namespace pinlock
