#include "platform/sdl/render_triangles.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <optional>

#include "platform/sdl/triangle_blender.hpp"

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
  // Corners numbered by bits (1: right, 2: bottom), so opposite corners differ in both.
  const auto cornerOf = [&](const SDL_Vertex* v) -> int {
    const bool right = v->position.x == x1, bottom = v->position.y == y1;
    if ((v->position.x != x0 && !right) || (v->position.y != y0 && !bottom)) return -1;
    return (right ? 1 : 0) | (bottom ? 2 : 0);
  };
  std::array<unsigned, 2> held{0u, 0u};
  for (std::size_t i = 0; i < corner.size(); ++i) {
    const int at = cornerOf(corner[i]);
    if (at < 0) return std::nullopt;
    held[i / 3] |= 1u << at;
  }
  // Each triangle holds three different corners and leaves out the one opposite the other's: split along a
  // diagonal, they cover the box exactly (two that share an edge leave a quarter of it open).
  const auto leftOut = [](unsigned mask) { return std::popcount(mask) == 3 ? std::countr_zero(~mask & 0b1111u) : -1; };
  const int out0 = leftOut(held[0]);
  const int out1 = leftOut(held[1]);
  if (out0 < 0 || out1 < 0 || (out0 ^ out1) != 0b11) return std::nullopt;
  return SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

}  // namespace

void RenderTriangles(SDL_Renderer* renderer, SDL_Texture* texture, bool opaque, std::span<const SDL_Vertex> vertices,
                     std::span<const int> indices, TriangleBlender* blender) {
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
  if (texture == nullptr && blender != nullptr && blender->Draw(renderer, vertices, indices)) return;
  SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace platform
