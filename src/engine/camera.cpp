/*
 * Converts between world positions and screen pixels with matrices built anew on each call, so a
 * moved camera or changed lens counts at once. ScreenPointToRay inverts the product that
 * WorldToScreenPoint applies, so the bottom inset affects both alike. Both flip y, which grows
 * downward in pixels and upward in clip space.
 */
#include "engine/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/transform.hpp"

namespace engine {

glm::mat4 Camera::ViewMatrix() const {
  const glm::vec3 eye = transform().position();
  const glm::quat rot = transform().rotation();
  // Left-handed look: +z forward, +y up, +x right on screen.
  return glm::lookAtLH(eye, eye + rot * glm::vec3(0, 0, 1), rot * glm::vec3(0, 1, 0));
}

glm::mat4 Camera::ProjectionMatrix(glm::vec2 viewport) const {
  // A viewport without height counts as square, avoiding a division by zero.
  const float aspect = viewport.y > 0.0f ? viewport.x / viewport.y : 1.0f;
  glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
  if (bottomInset > 0.0f && bottomInset < 1.0f) {
    // In clip space: x' = x (1 - i), y' = y (1 - i) + i w, so the bottom edge rises to (1 - i) of the height.
    const float keep = 1.0f - bottomInset;
    // GLM indexes column first, so this rewrites the x and y rows. With an inset of 0.2 the bottom
    // edge goes from -1 to -0.6, while the top stays at 1.
    for (int column = 0; column < 4; ++column) {
      projection[column][0] *= keep;
      projection[column][1] = projection[column][1] * keep + bottomInset * projection[column][3];
    }
  }
  return projection;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen, glm::vec2 viewport) const {
  const glm::mat4 inverse = glm::inverse(ProjectionMatrix(viewport) * ViewMatrix());
  const float x = 2.0f * screen.x / viewport.x - 1.0f;
  const float y = 1.0f - 2.0f * screen.y / viewport.y;
  // Clip depth runs from -1 to 1, so these are the near and far plane; the ray starts on the near
  // plane, not at the eye.
  glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(x, y, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 viewport) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix(viewport) * view;
  if (clip.w == 0.0f) return {0.0f, 0.0f, view.z};
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {(ndc.x + 1.0f) * 0.5f * viewport.x, (1.0f - ndc.y) * 0.5f * viewport.y, view.z};
}

}  // namespace engine
