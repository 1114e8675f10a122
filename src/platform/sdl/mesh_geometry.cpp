/*
 * Builds triangle meshes for the engine's basic shapes and caches them by shape, size and centre.
 * Get looks a mesh up and, on a miss, has Build make it and then measures its bounding box. Each
 * shape function adds vertices and faces through a shared Builder, centred on the origin, and
 * Build moves the result to the mesh's centre at the end. Vertices are shared where shading should
 * run smoothly and duplicated where an edge should look sharp.
 */
#include "platform/sdl/mesh_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Collects one shape's geometry. Vertices must be added before the triangles that use them,
// because Triangle reads their positions to settle the winding.
struct Builder {
  MeshGeometry g;

  int Vertex(glm::vec3 p, glm::vec3 n) {
    g.positions.push_back(p);
    // A zero normal cannot be normalised without giving NaN, so it becomes straight up.
    g.normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0));
    return static_cast<int>(g.positions.size()) - 1;
  }
  // Wound outwards from `inside` (a point within the convex shape), whatever order the caller gives.
  void Triangle(int a, int b, int c, glm::vec3 inside) {
    const glm::vec3 pa = g.positions[a];
    const glm::vec3 n = glm::cross(g.positions[b] - pa, g.positions[c] - pa);
    // The cross product's length is twice the area, so slivers and collapsed triangles are
    // dropped, such as those at a sphere's top pole where a whole ring meets in one point. They
    // have no usable direction for the winding test.
    if (glm::dot(n, n) < 1e-14f) return;
    const glm::vec3 centroid = (pa + g.positions[b] + g.positions[c]) / 3.0f;
    // The normal should point away from `inside`; a negative dot product means it points back, and
    // swapping two corners reverses it.
    if (glm::dot(n, centroid - inside) < 0.0f) std::swap(b, c);
    g.triangles.insert(g.triangles.end(), {a, b, c});
  }
  // Splits along the a to c diagonal, so the corners must follow the outline in order, in either
  // direction.
  void Quad(int a, int b, int c, int d, glm::vec3 inside) {
    Triangle(a, b, c, inside);
    Triangle(a, c, d, inside);
  }
};

// Each face has four vertices of its own, 24 in all, so normals are not shared across edges. With
// half sizes (1, 2, 3), the +x face is centred at (1, 0, 0) and its first corner is (1, -2, -3).
void BuildBox(Builder& b, glm::vec3 half) {
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 n = axes[axis] * side;
      const glm::vec3 u = axes[(axis + 1) % 3];
      const glm::vec3 v = axes[(axis + 2) % 3];
      const glm::vec3 c = n * half;
      const glm::vec3 hu = u * half;
      const glm::vec3 hv = v * half;
      const int i0 = b.Vertex(c - hu - hv, n);
      const int i1 = b.Vertex(c + hu - hv, n);
      const int i2 = b.Vertex(c + hu + hv, n);
      const int i3 = b.Vertex(c - hu + hv, n);
      b.Quad(i0, i1, i2, i3, glm::vec3(0.0f));
    }
  }
}

// An upright cylinder with a small chamfer round the top, which catches the light like a game piece.
void BuildCylinder(Builder& b, float radius, float height) {
  constexpr int segments = 40;
  const float h = height * 0.5f;
  // Limited by both measures so that a flat disc keeps some upright side: radius 1 and height 0.4
  // give min(0.16, 0.12) = 0.12.
  const float chamfer = std::min(radius * 0.16f, height * 0.3f);
  const glm::vec3 inside(0.0f);
  std::vector<int> bottom, sideLow, sideHigh, bevelTop;
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * i / segments;
    const glm::vec3 dir{std::cos(a), 0.0f, std::sin(a)};
    // The same position is added again below with an outward normal, which keeps the bottom edge
    // sharp.
    bottom.push_back(b.Vertex(dir * radius + glm::vec3(0, -h, 0), {0, -1, 0}));
    sideLow.push_back(b.Vertex(dir * radius + glm::vec3(0, -h, 0), dir));
    // The normals on both edges of the chamfer lean towards each other, so shading rounds it off
    // instead of showing a flat band.
    sideHigh.push_back(b.Vertex(dir * radius + glm::vec3(0, h - chamfer, 0), dir + glm::vec3(0, 0.35f, 0)));
    bevelTop.push_back(b.Vertex(dir * (radius - chamfer) + glm::vec3(0, h, 0), dir * 0.35f + glm::vec3(0, 1, 0)));
  }
  std::vector<int> top;
  for (int i = 0; i < segments; ++i) top.push_back(b.Vertex(b.g.positions[bevelTop[i]], {0, 1, 0}));
  const int topCentre = b.Vertex({0, h, 0}, {0, 1, 0});
  const int bottomCentre = b.Vertex({0, -h, 0}, {0, -1, 0});
  for (int i = 0; i < segments; ++i) {
    // The last segment joins back to the first, closing the ring.
    const int j = (i + 1) % segments;
    b.Quad(sideLow[i], sideLow[j], sideHigh[j], sideHigh[i], inside);
    b.Quad(sideHigh[i], sideHigh[j], bevelTop[j], bevelTop[i], inside);
    b.Triangle(topCentre, top[i], top[j], inside);
    b.Triangle(bottomCentre, bottom[i], bottom[j], inside);
  }
}

// Makes 19 rings of 32 vertices, from the top pole at +y down to the bottom one. Each pole is a
// full ring at practically one point, which keeps the index arithmetic uniform.
void BuildSphere(Builder& b, float radius) {
  constexpr int slices = 32;
  constexpr int stacks = 18;
  std::vector<int> index;
  for (int s = 0; s <= stacks; ++s) {
    const float phi = kPi * s / stacks;
    for (int i = 0; i < slices; ++i) {
      const float theta = 2.0f * kPi * i / slices;
      const glm::vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      index.push_back(b.Vertex(n * radius, n));
    }
  }
  for (int s = 0; s < stacks; ++s) {
    for (int i = 0; i < slices; ++i) {
      const int j = (i + 1) % slices;
      // Vertices were added ring by ring, so slice i of ring s is at s * slices + i; slice 3 of
      // ring 2 is entry 67.
      const int a = index[s * slices + i];
      const int c = index[s * slices + j];
      const int d = index[(s + 1) * slices + j];
      const int e = index[(s + 1) * slices + i];
      b.Quad(a, c, d, e, glm::vec3(0.0f));
    }
  }
}

// A slab whose outline is a rounded rectangle, with a soft bevel along its top edge.
void BuildTray(Builder& b, glm::vec3 size) {
  const float hx = size.x * 0.5f;
  const float hz = size.z * 0.5f;
  const float h = size.y * 0.5f;
  // For a size of (4, 1, 2) the shorter half side is 1, so the radius is 0.55 and the bevel
  // min(0.45, 0.2475) = 0.2475.
  const float radius = std::min({hx, hz, std::max(std::min(hx, hz) * 0.55f, 0.0f)});
  const float bevel = std::min(size.y * 0.45f, radius * 0.45f);
  constexpr int perCorner = 8;
  struct Ring {
    glm::vec2 point;
    glm::vec2 normal;
  };
  std::vector<Ring> outline;
  // Arc centres, ordered to match the quarter turns below: corner c sweeps from c * 90 degrees to
  // the next quarter. Another order would make the outline cross itself.
  const glm::vec2 corners[4] = {{hx - radius, hz - radius},
                                {-hx + radius, hz - radius},
                                {-hx + radius, -hz + radius},
                                {hx - radius, -hz + radius}};
  for (int c = 0; c < 4; ++c) {
    // Both ends of the arc are included, giving 9 points per corner and 36 in all. The straight
    // sides come from joining one corner's last point to the next corner's first.
    for (int i = 0; i <= perCorner; ++i) {
      const float a = kPi * 0.5f * c + kPi * 0.5f * i / perCorner;
      const glm::vec2 n{std::cos(a), std::sin(a)};
      outline.push_back({corners[c] + n * radius, n});
    }
  }
  const glm::vec3 inside(0.0f);
  std::vector<int> bottom, low, high, rim, top;
  for (const Ring& r : outline) {
    const glm::vec3 n{r.normal.x, 0.0f, r.normal.y};
    const glm::vec3 p{r.point.x, 0.0f, r.point.y};
    bottom.push_back(b.Vertex(p + glm::vec3(0, -h, 0), {0, -1, 0}));
    low.push_back(b.Vertex(p + glm::vec3(0, -h, 0), n));
    high.push_back(b.Vertex(p + glm::vec3(0, h - bevel, 0), n + glm::vec3(0, 0.3f, 0)));
    // The bevel is at most 0.45 of the corner radius, so moving inwards shrinks the corner arcs
    // without folding them over.
    const glm::vec3 in = p - n * bevel;
    rim.push_back(b.Vertex(in + glm::vec3(0, h, 0), n * 0.3f + glm::vec3(0, 1, 0)));
    top.push_back(b.Vertex(in + glm::vec3(0, h, 0), {0, 1, 0}));
  }
  const int topCentre = b.Vertex({0, h, 0}, {0, 1, 0});
  const int bottomCentre = b.Vertex({0, -h, 0}, {0, -1, 0});
  const int n = static_cast<int>(outline.size());
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    b.Quad(low[i], low[j], high[j], high[i], inside);
    b.Quad(high[i], high[j], rim[j], rim[i], inside);
    b.Triangle(topCentre, top[i], top[j], inside);
    b.Triangle(bottomCentre, bottom[i], bottom[j], inside);
  }
}

// The sheet lies flat at y = 0, and size.y has no effect.
void BuildQuad(Builder& b, glm::vec3 size) {
  const float hx = size.x * 0.5f;
  const float hz = size.z * 0.5f;
  const glm::vec3 up{0, 1, 0};
  const int a = b.Vertex({-hx, 0, -hz}, up);
  const int c = b.Vertex({hx, 0, -hz}, up);
  const int d = b.Vertex({hx, 0, hz}, up);
  const int e = b.Vertex({-hx, 0, hz}, up);
  // Wound to face up: "inside" is below the quad.
  b.Quad(a, c, d, e, glm::vec3(0, -1, 0));
  b.g.twoSided = true;
}

}  // namespace

MeshGeometry MeshGeometryCache::Build(const engine::Mesh& mesh) {
  Builder b;
  // Negative sizes build the same shape as positive ones, so the half sizes and radii below are
  // not negative.
  const glm::vec3 size = glm::abs(mesh.size);
  switch (mesh.shape) {
    case engine::Mesh::Shape::Box:
      BuildBox(b, size * 0.5f);
      break;
    case engine::Mesh::Shape::Cylinder:
      // The diameter comes from size.x alone, here and for the sphere; size.z is not used.
      BuildCylinder(b, size.x * 0.5f, size.y);
      break;
    case engine::Mesh::Shape::Sphere:
      BuildSphere(b, size.x * 0.5f);
      break;
    case engine::Mesh::Shape::Tray:
      BuildTray(b, size);
      break;
    case engine::Mesh::Shape::Quad:
      BuildQuad(b, size);
      break;
  }
  // Moved last, because the shape functions judge the winding against points around the origin.
  for (glm::vec3& p : b.g.positions) p += mesh.center;
  // A member of a local object is not moved implicitly on return, so without this the arrays would
  // be copied.
  return std::move(b.g);
}

const MeshGeometry& MeshGeometryCache::Get(const engine::Mesh& mesh) {
  // Holds the mesh fields that Build reads; one it read but the key lacked would return stale
  // geometry. Values match exactly, so a mesh whose size changes every frame adds an entry each
  // time.
  const Key key{
      static_cast<int>(mesh.shape), mesh.size.x, mesh.size.y, mesh.size.z, mesh.center.x, mesh.center.y, mesh.center.z};
  auto it = built_.find(key);
  if (it == built_.end()) {
    it = built_.emplace(key, Build(mesh)).first;
    MeshGeometry& g = it->second;
    // Starts from a real vertex, so that the box of a mesh away from the origin does not stretch
    // to include the origin.
    if (!g.positions.empty()) g.lowest = g.highest = g.positions.front();
    for (const glm::vec3& p : g.positions) {
      g.lowest = glm::min(g.lowest, p);
      g.highest = glm::max(g.highest, p);
    }
  }
  return it->second;
}

}  // namespace platform
