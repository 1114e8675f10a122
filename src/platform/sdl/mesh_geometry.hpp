#pragma once

#include <glm/glm.hpp>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/mesh.hpp"

namespace platform {

// A shape's triangles in its object's space, with outward normals for shading.
struct MeshGeometry {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<int> triangles;  // three indices per triangle, wound so cross(b - a, c - a) points outwards
  bool twoSided = false;       // a flat shape seen from either side
  glm::vec3 lowest{0.0f};      // the box around the positions
  glm::vec3 highest{0.0f};
};

// Builds each shape once per distinct kind, size and centre, and keeps it.
class MeshGeometryCache {
 public:
  [[nodiscard]] const MeshGeometry& Get(const engine::Mesh& mesh);
  [[nodiscard]] static MeshGeometry Build(const engine::Mesh& mesh);

 private:
  using Key = std::tuple<int, float, float, float, float, float, float>;
  std::map<Key, MeshGeometry> built_;
};

}  // namespace platform
