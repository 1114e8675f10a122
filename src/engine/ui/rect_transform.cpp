#include "engine/ui/rect_transform.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {
namespace {

// A rectangle in the layout space of its parent, and how that space maps onto the canvas.
struct Frame {
  glm::vec2 position{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 offset{0.0f};  // canvas point = offset + factor * layout point
  glm::vec2 factor{1.0f};
};

Frame CanvasFrame(const Canvas& canvas) {
  return Frame{{0.0f, 0.0f}, canvas.referenceResolution, {0.0f, 0.0f}, {1.0f, 1.0f}};
}

Frame LayoutOf(const RectTransform& rect);

// The frame children of `object` lay themselves out in: the nearest UI ancestor's own rectangle.
Frame ParentFrame(const GameObject& object) {
  for (const GameObject* p = object.parent(); p != nullptr; p = p->parent()) {
    if (const auto* canvas = p->GetComponent<Canvas>()) return CanvasFrame(*canvas);
    // Children lay out in the parent's rectangle as it is before scaling, and are mapped like it.
    if (const auto* rect = p->GetComponent<RectTransform>()) return LayoutOf(*rect);
  }
  return CanvasFrame(Canvas{});
}

Frame LayoutOf(const RectTransform& rect) {
  const GameObject& object = rect.gameObject();
  if (const auto* canvas = object.GetComponent<Canvas>()) return CanvasFrame(*canvas);
  const Frame parent = ParentFrame(object);
  const glm::vec2 anchorLow = parent.position + rect.anchorMin * parent.size;
  const glm::vec2 anchorHigh = parent.position + rect.anchorMax * parent.size;
  const Transform& t = object.transform();
  const glm::vec2 size = (anchorHigh - anchorLow) + rect.sizeDelta;
  const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * rect.pivot + rect.anchoredPosition +
                               glm::vec2(t.localPosition.x, t.localPosition.y);
  const glm::vec2 scale = rect.scale * glm::vec2(t.localScale.x, t.localScale.y);
  Frame f;
  f.position = pivotPoint - size * rect.pivot;
  f.size = size;
  // Scaling about the pivot, then the parent's own mapping.
  f.factor = parent.factor * scale;
  f.offset = parent.offset + parent.factor * pivotPoint * (glm::vec2(1.0f) - scale);
  return f;
}

}  // namespace

glm::vec4 RectTransform::CanvasRect() const {
  const Frame f = LayoutOf(*this);
  const glm::vec2 a = f.offset + f.factor * f.position;
  const glm::vec2 b = f.offset + f.factor * (f.position + f.size);
  const glm::vec2 low = glm::min(a, b);
  return {low.x, low.y, std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

glm::vec2 RectTransform::CanvasScale() const { return glm::abs(LayoutOf(*this).factor); }

bool RectTransform::Contains(glm::vec2 canvasPoint) const {
  const glm::vec4 r = CanvasRect();
  return canvasPoint.x >= r.x && canvasPoint.x <= r.x + r.z && canvasPoint.y >= r.y && canvasPoint.y <= r.y + r.w;
}

void RectTransform::SetCentered(glm::vec2 position, glm::vec2 size) {
  anchorMin = anchorMax = pivot = glm::vec2(0.5f);
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  pivot = glm::vec2(0.5f);
  anchoredPosition = glm::vec2(0.0f);
  sizeDelta = glm::vec2(0.0f);
}

}  // namespace engine
