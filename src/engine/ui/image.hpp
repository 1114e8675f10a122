#pragma once

#include <string>

#include "engine/color.hpp"
#include "engine/component.hpp"

namespace engine {

// A coloured rectangle or sprite on the canvas, optionally drawn only in part (fill amount).
class Image : public Component {
 public:
  enum class FillMethod { Horizontal, Vertical, Radial };
  enum class Shape { Rectangle, Rounded, Circle };

  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string sprite;  // a picture under data/sprites (without ".png"); empty: a plain shape
  Shape shape = Shape::Rounded;
  float cornerRadius = 24.0f;  // canvas pixels, for Shape::Rounded (at most half the shorter side)
  // Horizontal fills from the left, Vertical from the bottom, Radial clockwise from the top.
  float fillAmount = 1.0f;  // 0 to 1
  FillMethod fillMethod = FillMethod::Horizontal;
  float shadow = 0.0f;         // a soft drop shadow this many canvas pixels wide under plain shapes; 0 for none
  bool raycastTarget = false;  // blocks touches from reaching the board
};

}  // namespace engine
