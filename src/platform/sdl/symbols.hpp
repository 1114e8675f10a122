#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A flat symbol in unit space: x right, y down, within the circle of radius 1 about the origin.
// Outer contours wind with positive signed area and holes with negative, so the normal (e.y, -e.x) of
// every edge points away from the filled area.
struct SymbolShape {
  struct Contour {
    int first = 0;  // into points
    int count = 0;
  };
  std::vector<glm::vec2> points;
  std::vector<Contour> contours;
  std::vector<int> triangles;  // three indices into points per triangle
};

// The symbol of that name (see MeshRenderer::symbol), or nullptr for an unknown name.
[[nodiscard]] const SymbolShape* FindSymbol(std::string_view name);
// Every known name, in catalogue order.
[[nodiscard]] const std::vector<std::string>& SymbolNames();

// Triangles of a simple polygon (either winding), by ear clipping; indices into `polygon`.
[[nodiscard]] std::vector<int> Triangulate(const std::vector<glm::vec2>& polygon);

}  // namespace platform
