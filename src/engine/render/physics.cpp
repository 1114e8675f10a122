#include "engine/render/physics.hpp"

#include <vector>

#include "engine/game_object.hpp"
#include "engine/render/collider.hpp"
#include "engine/world.hpp"

namespace engine {

std::optional<RaycastHit> Raycast(const World& world, const Ray& ray, float maxDistance) {
  // Touches are rare events; a local list keeps the function free of shared state.
  std::vector<Collider*> colliders;
  world.FindObjectsOfType(colliders);
  std::optional<RaycastHit> best;
  for (Collider* collider : colliders) {
    if (!collider->isActiveAndEnabled()) continue;
    const std::optional<float> distance = collider->Intersect(ray);
    if (!distance || *distance > maxDistance) continue;
    if (best && best->distance <= *distance) continue;  // ties keep the earlier-created collider
    best = RaycastHit{collider, ray.origin + ray.direction * *distance, *distance};
  }
  return best;
}

}  // namespace engine
