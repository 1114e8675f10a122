#pragma once

#include <string>

#include "engine/color.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"

namespace pinlock::analysis::plot {

// The pieces the designers' plots are drawn from, so the difficulty plot and the funnel look alike.
inline const engine::Color kInk = engine::Color::FromBytes(230, 236, 245);
inline const engine::Color kGrid = engine::Color::FromBytes(70, 86, 110);

// A filled rectangle whose bottom-left corner is at (x, y) of the canvas.
void Rect(engine::GameObject& canvas, float x, float y, float w, float h, engine::Color colour);
// One line of text `size` high, its box's bottom-left corner at (x, y), `w` wide.
void Label(engine::GameObject& canvas, const std::string& text, float x, float y, float w, float size,
           engine::Text::Align align, engine::Color colour = kInk, bool bold = false);

}  // namespace pinlock::analysis::plot
