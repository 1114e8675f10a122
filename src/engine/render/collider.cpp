#include "engine/render/collider.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/transform.hpp"

namespace engine {
namespace {

// The object's scale in the world: the lengths of its world matrix's axes.
glm::vec3 WorldScale(const Transform& transform) {
  const glm::mat4 m = transform.WorldMatrix();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

}  // namespace

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
  const glm::vec3 scale = WorldScale(transform());
  const glm::vec3 middle = transform().position() + center * scale;
  const glm::vec3 half = glm::abs(size * scale) * 0.5f;
  // Slabs: the ray is inside the box between the largest entry and the smallest exit of the three axes.
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis] - middle[axis];
    const float d = ray.direction[axis];
    if (std::abs(d) < 1e-12f) {
      if (o < -half[axis] || o > half[axis]) return std::nullopt;
      continue;
    }
    float t0 = (-half[axis] - o) / d;
    float t1 = (half[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return std::nullopt;
  }
  if (exit < 0.0f) return std::nullopt;
  // A ray that starts inside hits where it leaves, as the surface is what it meets.
  return enter >= 0.0f ? enter : exit;
}

std::optional<float> SphereCollider::Intersect(const Ray& ray) const {
  const glm::vec3 scale = WorldScale(transform());
  const glm::vec3 middle = transform().position() + center * scale;
  const float r = radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  const glm::vec3 toOrigin = ray.origin - middle;
  const float b = glm::dot(toOrigin, ray.direction);
  const float c = glm::dot(toOrigin, toOrigin) - r * r;
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return std::nullopt;
  const float root = std::sqrt(discriminant);
  const float near = -b - root;
  const float far = -b + root;
  if (far < 0.0f) return std::nullopt;
  return near >= 0.0f ? near : far;
}

}  // namespace engine
