/*
 * Reads and writes an object's position. Both directions branch on whether the object has a rect
 * transform, and for UI elements both go through the same pivot calculation, so a position that
 * was read can be written back. The screen size comes from the nearest canvas, found by climbing
 * from the object itself through its parents.
 */
#include "ui/widgets/ui_position.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace pinlock {
namespace {

// The pivot is a fraction of the rect: x 100, width 200 and pivot 0.5 give 200.
glm::vec2 PivotPoint(const engine::RectTransform& rect) {
  const glm::vec4 r = rect.CanvasRect();
  return {r.x + rect.pivot.x * r.z, r.y + rect.pivot.y * r.w};
}

}  // namespace

glm::vec3 WorldPosition(const engine::GameObject& object) {
  if (const auto* rect = object.GetComponent<engine::RectTransform>()) return glm::vec3(PivotPoint(*rect), 0.0f);
  return object.transform().position();
}

void SetWorldPosition(engine::GameObject& object, const glm::vec3& position) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  if (rect == nullptr) {
    object.transform().SetPosition(position);
    return;
  }
  const glm::vec2 target(position);
  const glm::vec2 before = PivotPoint(*rect);
  const glm::vec2 wanted = target - before;
  rect->anchoredPosition += wanted;
  // Scaled parents stretch the move; the mapping is linear, so one correction lands exactly.
  const glm::vec2 moved = PivotPoint(*rect) - before;
  // With a parent scale of 2, a wanted move of 10 becomes 20; factor is 2 and (10 - 20) / 2 takes
  // 5 back off.
  for (int axis = 0; axis < 2; ++axis) {
    // Skips an axis with no move to make or no reaction to it, where the divisions below would run
    // into zero.
    if (std::abs(wanted[axis]) < 1e-6f || std::abs(moved[axis]) < 1e-6f) continue;
    if (std::abs(moved[axis] - wanted[axis]) < 1e-4f) continue;
    const float factor = moved[axis] / wanted[axis];
    rect->anchoredPosition[axis] += (wanted[axis] - moved[axis]) / factor;
  }
}

glm::vec2 ScreenSize(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (const auto* canvas = o->GetComponent<engine::Canvas>()) return canvas->referenceResolution;
  }
  return engine::Canvas{}.referenceResolution;
}

}  // namespace pinlock
