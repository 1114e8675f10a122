#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/color.hpp"
#include "engine/ui/high_contrast.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

// Building blocks of the game's interface: one palette, and small makers for the rectangles, texts
// and buttons the panels are made of. Positions are canvas pixels (y down) from the parent's centre
// unless an anchor says otherwise.
namespace pinlock::ui_style {

constexpr engine::Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

namespace palette {
inline constexpr engine::Color kBackdrop = Hex(0x0A1420, 0.66f);
inline constexpr engine::Color kHudPill = Hex(0x0A1622, 0.55f);
inline constexpr engine::Color kCard = Hex(0xFFFFFF);
inline constexpr engine::Color kSheet = Hex(0xF4F6FA);
inline constexpr engine::Color kRow = Hex(0xEEF1F6);
inline constexpr engine::Color kRowEdge = Hex(0xD5DBE5);
inline constexpr engine::Color kInk = Hex(0x1C2833);
inline constexpr engine::Color kInkSoft = Hex(0x5D6D7E);
inline constexpr engine::Color kWhite = Hex(0xFFFFFF);
inline constexpr engine::Color kGreen = Hex(0x34C759);
inline constexpr engine::Color kGreenEdge = Hex(0x23974A);
inline constexpr engine::Color kOrange = Hex(0xFF9F1C);
inline constexpr engine::Color kOrangeEdge = Hex(0xC9740A);
inline constexpr engine::Color kBlue = Hex(0x3A8DFF);
inline constexpr engine::Color kBlueEdge = Hex(0x2366C9);
inline constexpr engine::Color kCoral = Hex(0xFF5E57);
inline constexpr engine::Color kSwitchOff = Hex(0xC3CAD5);
inline constexpr engine::Color kMarkOk = Hex(0x34C759);
inline constexpr engine::Color kMarkNotInPlace = Hex(0xFFC83D);
inline constexpr engine::Color kMarkKo = Hex(0xAEB6C2);
// The keyboard's focus: at least 3:1 against the white cards and the dark backdrop alike.
inline constexpr engine::Color kFocusRing = Hex(0x2F80FF);
}  // namespace palette

// The strip along the bottom of the canvas kept for the banner ad (the banner's own 112 px, a 56 dp
// banner on a 360 dp wide phone): the board, the offered row and the character stay above it on every
// board size, so the banner never moves or covers anything when it comes.
inline constexpr float kBannerStrip = 112.0f;

// A UI rectangle anchored at one point of its parent (0..1 each way), placed by its pivot.
struct Place {
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f, 100.0f};
  glm::vec2 pivot{0.5f, 0.5f};
};

[[nodiscard]] inline Place Centered(glm::vec2 position, glm::vec2 size) { return {{0.5f, 0.5f}, position, size}; }
// From the parent's top-left corner to the element's centre.
[[nodiscard]] inline Place FromTopLeft(glm::vec2 position, glm::vec2 size) { return {{0.0f, 0.0f}, position, size}; }
[[nodiscard]] inline Place FromTopRight(glm::vec2 position, glm::vec2 size) { return {{1.0f, 0.0f}, position, size}; }
[[nodiscard]] inline Place FromTop(glm::vec2 position, glm::vec2 size) { return {{0.5f, 0.0f}, position, size}; }
[[nodiscard]] inline Place FromBottom(glm::vec2 position, glm::vec2 size) { return {{0.5f, 1.0f}, position, size}; }

engine::GameObject& Node(engine::GameObject& parent, std::string name, const Place& place);
// Fills the parent.
engine::GameObject& Fill(engine::GameObject& parent, std::string name);

engine::Image& AddShape(engine::GameObject& object, engine::Color color,
                        engine::Image::Shape shape = engine::Image::Shape::Rounded, float radius = 24.0f,
                        float shadow = 0.0f);

struct TextStyle {
  float size = 34.0f;
  engine::Color color = palette::kInk;
  engine::Text::Align align = engine::Text::Align::Center;
  bool bold = false;
  bool wrap = false;
  bool shadow = false;
};

engine::Text& AddText(engine::GameObject& object, const TextStyle& style, std::string text = {});
// A text node showing the translation of `key` in the current language, following language changes.
engine::Text& AddLabel(engine::GameObject& parent, std::string name, const Place& place, std::string_view key,
                       const TextStyle& style, std::string prefix = {}, std::string suffix = {});

struct ButtonLook {
  engine::Color face = palette::kGreen;
  engine::Color edge = palette::kGreenEdge;  // the darker lip below the face
  engine::Image::Shape shape = engine::Image::Shape::Rounded;
  float radius = 36.0f;
  float lip = 8.0f;  // how far the edge shows below the face
  float shadow = 10.0f;
};

using engine::ContrastRatio;
// Text needs this much contrast with what it is drawn on to be read by everyone.
inline constexpr double kReadableContrast = 4.5;
// `style` as it reads on `face`: its own colour where that keeps kReadableContrast, else white or the
// ink, whichever stands out more; a dark text loses the shadow, which only lifts a light one.
[[nodiscard]] TextStyle ReadableOn(TextStyle style, engine::Color face);

// A button in these two colours, otherwise as ButtonLook has it.
[[nodiscard]] ButtonLook Look(engine::Color face, engine::Color edge);
// A button's label: white, bold, with a shadow.
[[nodiscard]] TextStyle ButtonText(float size);

struct ButtonParts {
  engine::GameObject& object;  // carries the Button and a CanvasGroup; dispatchers go here
  engine::GameObject& face;    // put the label and icons here
  engine::Button& button;
};

// A raised button: a darker lip under a face; the whole rectangle takes the touch.
ButtonParts AddButton(engine::GameObject& parent, std::string name, const Place& place, const ButtonLook& look);
// The same with a translated label centred on the face, in a colour that reads on it.
ButtonParts AddLabelButton(engine::GameObject& parent, std::string name, const Place& place, const ButtonLook& look,
                           std::string_view key, const TextStyle& style, std::string prefix = {},
                           std::string suffix = {});
// A round button with one glyph on it (the settings gear, a close cross, page arrows), as the label.
ButtonParts AddGlyphButton(engine::GameObject& parent, std::string name, const Place& place, const ButtonLook& look,
                           std::string glyph, const TextStyle& style);

}  // namespace pinlock::ui_style
