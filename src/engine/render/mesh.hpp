#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {

// A procedural shape; the renderer knows how to draw each kind, shaded, in perspective.
struct Mesh {
  enum class Shape {
    Box,       // a box of `size`, centred on the origin
    Cylinder,  // upright: diameter size.x, height size.y
    Sphere,    // diameter size.x
    Tray,      // a flat rounded slab of `size`, for line and offered-row trays
    Quad,      // a flat quad of size.x by size.z, facing up
  };
  Shape shape = Shape::Box;
  glm::vec3 size{1.0f};
  // Where the shape's centre sits in its object's space (a line tray modelled from its left end, say).
  glm::vec3 center{0.0f};
  std::string name;  // designer data refers to meshes by name
};

}  // namespace engine
