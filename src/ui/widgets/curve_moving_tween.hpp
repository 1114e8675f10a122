#pragma once

#include <glm/glm.hpp>

#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace pinlock {

// Sends a UI element towards a target when its content is hidden (a reward flying to its counter).
// It is not moved back when shown again.
class CurveMovingTween : public engine::Component {
 public:
  struct Settings {
    engine::GameObject* endTarget = nullptr;
    float duration = 0.0f;
  };

  CurveMovingTween() = default;
  explicit CurveMovingTween(const Settings& settings)
      : m_endTarget(settings.endTarget), m_duration(settings.duration) {}

  engine::GameObject* m_endTarget = nullptr;
  float m_duration = 0.0f;

  // A straight move from where the element is now to where the target is now.
  void MoveEnd();
  void OnVisibilityChange(bool visible);

  [[nodiscard]] glm::vec3 startPosition() const noexcept { return m_startPosition; }
  [[nodiscard]] glm::vec3 endPosition() const noexcept { return m_endPosition; }

 protected:
  void Start() override;

 private:
  Watched<engine::RectTransform> m_rectTr;
  Watched<engine::GameObject> endTarget_;
  glm::vec3 m_startPosition{0.0f};
  glm::vec3 m_endPosition{0.0f};
};

}  // namespace pinlock
