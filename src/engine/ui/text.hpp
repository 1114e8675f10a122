#pragma once

#include <string>

#include "engine/color.hpp"
#include "engine/component.hpp"

namespace engine {

// Text in its rectangle, centred vertically. The markup "<sprite index=1>" draws the coin icon inline.
class Text : public Component {
 public:
  enum class Align { Left, Center, Right };

  static constexpr const char* kCoinIcon = "<sprite index=1>";

  std::string text;
  float fontSize = 40.0f;  // canvas pixels
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  Align alignment = Align::Center;
  bool bold = false;
  bool wrap = false;    // break lines to fit the rectangle's width
  bool shadow = false;  // a soft dark copy just below, for text over busy backgrounds
};

}  // namespace engine
