/*
 * Builds the interface's nodes in layers: Node and Fill create a child with its rectangle,
 * AddShape and AddText put one drawable on it, and the label and button makers combine these.
 * Nothing is kept here; the makers return references to what they created so that callers can add
 * dispatchers or register the button. Label and glyph buttons pass their text style through
 * ReadableOn, so the colour a caller asks for may not be the one drawn.
 */
#include "interface/interface_style.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/panels/translated_text_renderer.hpp"

namespace pinlock::ui_style {

// Both anchors are the same point, so the rectangle doesn't stretch with its parent and sizeDelta
// is its plain size.
engine::GameObject& Node(engine::GameObject& parent, std::string name, const Place& place) {
  engine::GameObject& object = parent.CreateChild(std::move(name));
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = place.anchor;
  rect.pivot = place.pivot;
  rect.anchoredPosition = place.position;
  rect.sizeDelta = place.size;
  return object;
}

ButtonLook Look(engine::Color face, engine::Color edge) {
  ButtonLook look;
  look.face = face;
  look.edge = edge;
  return look;
}

// By the WCAG formula, white on kBlue comes to about 3.3 and the ink to about 4.6, so a white
// label there turns to ink and drops its shadow. A tie goes to white.
TextStyle ReadableOn(TextStyle style, engine::Color face) {
  if (ContrastRatio(style.color, face) >= kReadableContrast) return style;
  const bool light = ContrastRatio(palette::kWhite, face) >= ContrastRatio(palette::kInk, face);
  style.color = light ? palette::kWhite : palette::kInk;
  // Only ever takes a shadow away; a style that had none doesn't gain one here.
  style.shadow = style.shadow && light;
  return style;
}

// White is a request: the button makers swap it where it doesn't read on the face.
TextStyle ButtonText(float size) {
  TextStyle style;
  style.size = size;
  style.color = palette::kWhite;
  style.bold = true;
  style.shadow = true;
  return style;
}

engine::GameObject& Fill(engine::GameObject& parent, std::string name) {
  engine::GameObject& object = parent.CreateChild(std::move(name));
  object.AddComponent<engine::RectTransform>().Stretch();
  return object;
}

engine::Image& AddShape(engine::GameObject& object, engine::Color color, engine::Image::Shape shape, float radius,
                        float shadow) {
  auto& image = object.AddComponent<engine::Image>();
  image.color = color;
  image.shape = shape;
  image.cornerRadius = radius;
  image.shadow = shadow;
  return image;
}

engine::Text& AddText(engine::GameObject& object, const TextStyle& style, std::string text) {
  auto& label = object.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = style.size;
  label.color = style.color;
  label.alignment = style.align;
  label.bold = style.bold;
  label.wrap = style.wrap;
  label.shadow = style.shadow;
  return label;
}

// The text starts empty and the renderer gets a pointer to it, so the Text has to be added first.
// The key is copied into the settings, so the caller's view needn't outlive the call.
engine::Text& AddLabel(engine::GameObject& parent, std::string name, const Place& place, std::string_view key,
                       const TextStyle& style, std::string prefix, std::string suffix) {
  engine::GameObject& object = Node(parent, std::move(name), place);
  engine::Text& text = AddText(object, style);
  object.AddComponent<TranslatedTextRenderer>(
      TranslatedTextRenderer::Settings{std::string(key), std::move(prefix), std::move(suffix)}, &text);
  return text;
}

ButtonParts AddButton(engine::GameObject& parent, std::string name, const Place& place, const ButtonLook& look) {
  engine::GameObject& object = Node(parent, std::move(name), place);
  // The button first: dispatchers added later bind to it.
  auto& button = object.AddComponent<engine::Button>();
  object.AddComponent<engine::CanvasGroup>();
  AddShape(object, look.edge, look.shape, look.radius, look.shadow);
  engine::GameObject& face = object.CreateChild("Face");
  auto& rect = face.AddComponent<engine::RectTransform>();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  // Pinned to the top edge and shortened by the lip, the face leaves the edge colour showing only
  // at the bottom: an 88 px button with a lip of 6 has an 82 px face above a 6 px strip.
  rect.pivot = {0.5f, 0.0f};
  rect.sizeDelta = {0.0f, -look.lip};
  AddShape(face, look.face, look.shape, look.radius);
  return {object, face, button};
}

ButtonParts AddLabelButton(engine::GameObject& parent, std::string name, const Place& place, const ButtonLook& look,
                           std::string_view key, const TextStyle& style, std::string prefix, std::string suffix) {
  ButtonParts parts = AddButton(parent, std::move(name), place, look);
  engine::GameObject& label = Fill(parts.face, "Label");
  // Contrast is measured against the face, which the label lies on, not against the edge.
  engine::Text& text = AddText(label, ReadableOn(style, look.face));
  label.AddComponent<TranslatedTextRenderer>(
      TranslatedTextRenderer::Settings{std::string(key), std::move(prefix), std::move(suffix)}, &text);
  return parts;
}

ButtonParts AddGlyphButton(engine::GameObject& parent, std::string name, const Place& place, const ButtonLook& look,
                           std::string glyph, const TextStyle& style) {
  ButtonParts parts = AddButton(parent, std::move(name), place, look);
  // The glyph is fixed text, with no translation renderer.
  AddText(Fill(parts.face, "Glyph"), ReadableOn(style, look.face), std::move(glyph));
  return parts;
}

}  // namespace pinlock::ui_style
