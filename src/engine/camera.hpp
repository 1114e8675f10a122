#pragma once

#include <glm/glm.hpp>

#include "engine/color.hpp"
#include "engine/component.hpp"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// A perspective camera looking along its transform's forward (+z), y up.
// Screen points are in pixels from the top-left corner of a viewport of the given size.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 1000.0f;
  Color backgroundColor = Color::FromBytes(25, 40, 60);
  // Share of the viewport's height kept clear at the bottom (for a banner): the whole picture
  // shrinks, centred across, into the space above it.
  float bottomInset = 0.0f;

  [[nodiscard]] glm::mat4 ViewMatrix() const;
  [[nodiscard]] glm::mat4 ProjectionMatrix(glm::vec2 viewport) const;
  [[nodiscard]] Ray ScreenPointToRay(glm::vec2 screen, glm::vec2 viewport) const;
  // x, y in pixels; z is the distance along the view direction (negative behind the camera).
  [[nodiscard]] glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 viewport) const;
};

}  // namespace engine
