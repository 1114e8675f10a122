#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/camera.hpp"
#include "engine/component.hpp"

namespace engine {

// What ray casts hit. Shapes follow their object's world position and scale (rotation ignored).
class Collider : public Component {
 public:
  glm::vec3 center{0.0f};
  // Distance along the ray to the first hit, if the ray hits.
  [[nodiscard]] virtual std::optional<float> Intersect(const Ray& ray) const = 0;
};

class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1.0f};
  [[nodiscard]] std::optional<float> Intersect(const Ray& ray) const override;
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  [[nodiscard]] std::optional<float> Intersect(const Ray& ray) const override;
};

}  // namespace engine
