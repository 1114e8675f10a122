/*
 * Builds the two primitives of a plot, a filled box and a line of text, each as a new child of the
 * canvas with its own RectTransform and visual component.
 */
#include "analysis/plot_canvas.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace pinlock::analysis::plot {

void Rect(engine::GameObject& canvas, float x, float y, float w, float h, engine::Color colour) {
  auto& object = canvas.CreateChild("rect");
  auto& rect = object.AddComponent<engine::RectTransform>();
  // With both anchors and the pivot at the parent's bottom-left corner, anchoredPosition is
  // measured from there and sizeDelta is the full size, since coinciding anchors add no extent.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
  rect.anchoredPosition = {x, y};
  rect.sizeDelta = {w, h};
  auto& image = object.AddComponent<engine::Image>();
  image.shape = engine::Image::Shape::Rectangle;
  image.color = colour;
}

void Label(engine::GameObject& canvas, const std::string& text, float x, float y, float w, float size,
           engine::Text::Align align, engine::Color colour, bool bold) {
  auto& object = canvas.CreateChild("label");
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
  rect.anchoredPosition = {x, y};
  // The box leaves room around the glyphs: a size of 20 gives a height of 28.
  rect.sizeDelta = {w, size * 1.4f};
  auto& label = object.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.alignment = align;
  label.color = colour;
  label.bold = bold;
}

}  // namespace pinlock::analysis::plot
