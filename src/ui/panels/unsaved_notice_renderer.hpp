#pragma once

#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class CanvasGroup;
}

namespace pinlock {

// Tells the player, once per run, that progress is no longer being saved: fades its canvas group
// in when the scene's SQLDB first reports it, keeps it for m_showSeconds, then fades it out for
// good. The notice stays active while transparent, so its texts follow every language change.
class UnsavedNoticeRenderer final : public engine::Component {
 public:
  UnsavedNoticeRenderer() = default;
  explicit UnsavedNoticeRenderer(float showSeconds) : m_showSeconds(showSeconds) {}

  // Scene settings.
  float m_showSeconds = 5.0f;
  float m_fadeSeconds = 0.35f;

  [[nodiscard]] bool hasShown() const noexcept { return shown_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowOnce();
  void Fade(float from, float to);

  Watched<engine::CanvasGroup> group_;
  bool shown_ = false;
};

}  // namespace pinlock
