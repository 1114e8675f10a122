#pragma once

#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace pinlock {

// The hard-mode row of the settings while a level is underway: its switch dimmed, its name moved up
// and the line under it that says the mode changes between levels.
class HardModeLockRenderer final : public engine::Component {
 public:
  struct Settings {
    engine::CanvasGroup* switchGroup = nullptr;
    engine::RectTransform* label = nullptr;
    engine::Text* note = nullptr;  // switched off, not its object, so its translation keeps up
    float labelRaise = 0.0f;       // canvas pixels up while the note shows
  };
  static constexpr float kLockedAlpha = 0.4f;

  HardModeLockRenderer() = default;
  explicit HardModeLockRenderer(const Settings& settings) : m_settings(settings) {}

  Settings m_settings;

  void Sync(bool locked);
  [[nodiscard]] bool locked() const noexcept { return locked_; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Watched<engine::CanvasGroup> switch_;
  Watched<engine::RectTransform> label_;
  Watched<engine::Text> note_;
  float labelY_ = 0.0f;
  bool locked_ = false;
};

}  // namespace pinlock
