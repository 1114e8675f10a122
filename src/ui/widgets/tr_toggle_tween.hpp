#pragma once

#include <glm/glm.hpp>

#include "ui/widgets/watched.hpp"

namespace engine {
class Transform;
}

namespace pinlock {

// Moves a transform between a shown and a hidden position; a plain helper owned by whoever uses it.
class TrToggleTween {
 public:
  // Starts in the shown state.
  TrToggleTween(engine::Transform& tr, const glm::vec3& showPosition, const glm::vec3& hidePosition, float duration);

  // Nothing when already in that state; otherwise tweens towards the position of the new state.
  void Show(bool isShow);

  [[nodiscard]] bool isShow() const noexcept { return m_isShow; }

 private:
  Watched<engine::GameObject> m_tr;
  glm::vec3 m_show;
  glm::vec3 m_hide;
  bool m_isShow = true;
  float m_duration;
};

}  // namespace pinlock
