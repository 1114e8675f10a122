#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/color.hpp"
#include "engine/render/mesh.hpp"

namespace pinlock {

// A mesh as the board views show it: the shape, where its centre sits in its holder's space (a line
// mesh has its origin at its left end), and its colour.
struct MeshAsset {
  std::shared_ptr<const engine::Mesh> mesh;
  glm::vec3 pivot{0.0f};
  engine::Color color;
  int sortingLayer = 0;  // lower layers draw first (see engine::MeshRenderer)
};

}  // namespace pinlock
