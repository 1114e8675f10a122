#pragma once

#include <map>
#include <string>

#include "engine/color.hpp"

namespace engine {

// Colour properties by name; "color" is the main one the renderer shades with.
class Material {
 public:
  static constexpr const char* kMainColor = "color";

  Material() = default;
  explicit Material(Color main) { SetColor(kMainColor, main); }

  void SetColor(const std::string& property, Color color) { colors_[property] = color; }
  [[nodiscard]] Color GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color{} : it->second;
  }
  [[nodiscard]] bool HasColor(const std::string& property) const { return colors_.contains(property); }
  [[nodiscard]] Color color() const { return GetColor(kMainColor); }

 private:
  std::map<std::string, Color> colors_;
};

}  // namespace engine
