#pragma once

#include <limits>
#include <optional>

#include "engine/camera.hpp"

namespace engine {

class Collider;
class World;

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0.0f;
};

// The nearest active, enabled collider of any scene that the ray hits within `maxDistance`.
[[nodiscard]] std::optional<RaycastHit> Raycast(const World& world, const Ray& ray,
                                                float maxDistance = std::numeric_limits<float>::infinity());

}  // namespace engine
