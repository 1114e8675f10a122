#include "platform/sdl/render_triangles.hpp"

#include <array>
#include <cmath>
#include <optional>

namespace platform {
namespace {

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool WholePixel(float v) { return v == std::floor(v) && std::abs(v) < 1e7f; }

// The rectangle two triangles of one colour cover exactly: four corners with whole-pixel coordinates on
// two x and two y values, split along a diagonal.
std::optional<SDL_Rect> AsRectangle(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  if (indices.size() != 6) return std::nullopt;
  std::array<const SDL_Vertex*, 6> corner{};
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const int at = indices[i];
    if (at < 0 || static_cast<std::size_t>(at) >= vertices.size()) return std::nullopt;
    corner[i] = &vertices[static_cast<std::size_t>(at)];
  }
  const SDL_FPoint first = corner[0]->position;
  float x0 = first.x, x1 = first.x, y0 = first.y, y1 = first.y;
  for (const SDL_Vertex* v : corner) {
    if (!SameColor(v->color, corner[0]->color) || !WholePixel(v->position.x) || !WholePixel(v->position.y))
      return std::nullopt;
    x0 = std::fmin(x0, v->position.x);
    x1 = std::fmax(x1, v->position.x);
    y0 = std::fmin(y0, v->position.y);
    y1 = std::fmax(y1, v->position.y);
  }
  if (!(x1 > x0 && y1 > y0)) return std::nullopt;
  // Each triangle must hold three different corners of the box; two such triangles sharing a diagonal fill
  // it, and their areas add up to the box's only then.
  const auto cornerOf = [&](const SDL_Vertex* v) -> int {
    const bool right = v->position.x == x1, bottom = v->position.y == y1;
    if ((v->position.x != x0 && !right) || (v->position.y != y0 && !bottom)) return -1;
    return (right ? 1 : 0) | (bottom ? 2 : 0);
  };
  const auto doubledArea = [](const SDL_Vertex* a, const SDL_Vertex* b, const SDL_Vertex* c) {
    return std::abs((b->position.x - a->position.x) * (c->position.y - a->position.y) -
                    (c->position.x - a->position.x) * (b->position.y - a->position.y));
  };
  for (const SDL_Vertex* v : corner) {
    if (cornerOf(v) < 0) return std::nullopt;
  }
  const float box = (x1 - x0) * (y1 - y0);
  const float first2 = doubledArea(corner[0], corner[1], corner[2]);
  const float second2 = doubledArea(corner[3], corner[4], corner[5]);
  if (first2 != box || second2 != box) return std::nullopt;
  const int mask0 = (1 << cornerOf(corner[0])) | (1 << cornerOf(corner[1])) | (1 << cornerOf(corner[2]));
  const int mask1 = (1 << cornerOf(corner[3])) | (1 << cornerOf(corner[4])) | (1 << cornerOf(corner[5]));
  if ((mask0 | mask1) != 0b1111) return std::nullopt;
  return SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

}  // namespace

void RenderTriangles(SDL_Renderer* renderer, SDL_Texture* texture, bool opaque, std::span<const SDL_Vertex> vertices,
                     std::span<const int> indices) {
  if (indices.empty()) return;
  if (opaque && texture == nullptr) {
    if (const auto rectangle = AsRectangle(vertices, indices)) {
      Uint8 r = 0, g = 0, b = 0, a = 0;
      SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
      const SDL_Color color = vertices[static_cast<std::size_t>(indices[0])].color;
      SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
      SDL_RenderFillRect(renderer, &*rectangle);
      SDL_SetRenderDrawColor(renderer, r, g, b, a);
      return;
    }
  }
  SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace platform
