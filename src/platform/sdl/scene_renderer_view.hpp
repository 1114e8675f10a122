#pragma once

#include <glm/glm.hpp>

#include "engine/color.hpp"

namespace platform {

// One light from the upper left, in front of the board: meshes and particles are lit by the same sun.
inline const glm::vec3 kSceneLight = glm::normalize(glm::vec3(-0.45f, 1.0f, -0.6f));

// The live camera as the drawing passes see it.
struct View {
  glm::mat4 view{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 right{1, 0, 0};
  glm::vec3 up{0, 1, 0};
  glm::vec3 forward{0, 0, 1};
  float nearClip = 0.1f;
  glm::vec2 pixels{0.0f};    // the whole target
  glm::vec4 viewport{0.0f};  // x, y, width, height on the target: all of it, or a model view's rectangle
  bool flat = false;         // a silhouette: one colour, unshaded
  engine::Color flatColor;

  // Target pixels and the distance in front of the camera; false behind the near plane.
  bool Project(glm::vec3 world, glm::vec2& screen, float& depth) const {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    depth = clip.w;
    if (clip.w < nearClip) {
      screen = {0.0f, 0.0f};
      return false;
    }
    screen = {viewport.x + (clip.x / clip.w + 1.0f) * 0.5f * viewport.z,
              viewport.y + (1.0f - clip.y / clip.w) * 0.5f * viewport.w};
    return true;
  }
};

}  // namespace platform
