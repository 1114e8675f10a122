#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/component.hpp"
#include "engine/tween.hpp"
#include "ui/widgets/tween_direction.hpp"

namespace pinlock {

// Slides a UI element in from one screen edge when its content is shown and out towards another
// before it is switched off. The show direction is the direction of travel when entering (`up`: it
// rises from one screen height below its place), the hide direction the one when leaving.
class UIPanelTween : public engine::Component {
 public:
  struct Settings {
    TweenDirection showDirection = TweenDirection::up;
    TweenDirection hideDirection = TweenDirection::up;
    bool linkWithParent = true;
    float distance = 1.0f;
    float duration = 0.75f;
    float waitAppear = 0.0f;
    float waitDisappear = 0.0f;
  };

  UIPanelTween() = default;
  explicit UIPanelTween(const Settings& settings);

  TweenDirection m_showDirection = TweenDirection::up;
  TweenDirection m_hideDirection = TweenDirection::up;
  bool m_linkWithParent = true;
  float m_distance = 1.0f;
  float m_duration = 0.75f;
  float m_waitAppear = 0.0f;
  float m_waitDisappear = 0.0f;

  // Before the element is ready only the last request is kept; it is applied once ready.
  void SetVisible(bool visible, bool force);
  // The travel towards an edge, in canvas pixels (y down, so `up` is negative y).
  // Throws std::invalid_argument "direction not handled" for a value outside the enumeration.
  [[nodiscard]] glm::vec3 GetOffset(TweenDirection direction) const;
  void Show();
  void Hide();
  void OnVisibilityChange(bool visible);

  [[nodiscard]] bool isReady() const noexcept { return m_isReady; }
  [[nodiscard]] glm::vec3 startPosition() const noexcept { return m_startPosition; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Slide(const glm::vec3& from, const glm::vec3& to);

  glm::vec3 m_startPosition{0.0f};
  bool m_isReady = false;
  bool m_readyShow = false;
  std::vector<engine::TweenHandle> slides_;
};

}  // namespace pinlock
