// Opaque triangles drawn as a rectangle where they cover one must give the pixels SDL's triangles give.
#include "platform/sdl/render_triangles.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/triangle_blender.hpp"

namespace {

// Small enough for the pattern in Canvas to fit its colour bytes: x * 4 reaches 252 and y * 5
// reaches 235, so neither spills into the next channel.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A software renderer over a surface in memory, so the result can be read straight from the
// surface. It owns both.
struct Canvas {
  Canvas() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    // A pattern under the shape, so a pixel left undrawn or drawn twice shows.
    for (int y = 0; y < kHeight; ++y) {
      // The pitch is in bytes, so the row's start is found with a byte pointer before the cast to
      // 32-bit pixels.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < kWidth; ++x)
        row[x] = 0xFF000000u | static_cast<Uint32>(x * 4) << 8 | static_cast<Uint32>(y * 5);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  }
  ~Canvas() {
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // A copy would destroy the same renderer and surface a second time.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  [[nodiscard]] std::vector<Uint8> Pixels() const {
    const auto* bytes = static_cast<const Uint8*>(surface->pixels);
    // Takes whole rows by pitch, including padding if a row has some; both canvases are made
    // alike, so the two results line up.
    return {bytes, bytes + static_cast<std::ptrdiff_t>(surface->pitch) * kHeight};
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

SDL_Vertex At(float x, float y, SDL_Color color = {200, 40, 90, 255}) { return {{x, y}, color, {0.0f, 0.0f}}; }

struct Case {
  std::string what;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  bool clipped = false;
};

TEST(RenderTriangles, OpaqueTrianglesGiveTheSamePixelsAsSdlsTriangles) {
  // Several entries come close to a rectangle without being one. Half a rectangle twice has the
  // box 20 by 9 and two triangles of area 90, which add up to the box's 180, yet half of the box
  // stays uncovered. So neither the bounding box nor the summed area is enough to choose a
  // rectangle fill.
  const std::vector<Case> table = {
      {"the whole target", {At(0, 0), At(kWidth, 0), At(kWidth, kHeight), At(0, kHeight)}, {0, 1, 2, 0, 2, 3}},
      {"a rectangle inside", {At(5, 7), At(25, 7), At(25, 16), At(5, 16)}, {0, 1, 2, 0, 2, 3}},
      {"split on the other diagonal", {At(5, 7), At(25, 7), At(25, 16), At(5, 16)}, {1, 2, 3, 1, 3, 0}},
      {"across the target's edges", {At(-10, -3), At(30, -3), At(30, 60), At(-10, 60)}, {0, 1, 2, 0, 2, 3}},
      {"inside a clip", {At(0, 0), At(kWidth, 0), At(kWidth, kHeight), At(0, kHeight)}, {0, 1, 2, 0, 2, 3}, true},
      {"half a rectangle twice", {At(5, 7), At(25, 7), At(25, 16), At(5, 16)}, {0, 1, 2, 0, 1, 2}},
      {"two halves on one edge, the box's bottom left open",
       {At(5, 7), At(25, 7), At(25, 16), At(5, 16)},
       {0, 1, 2, 0, 1, 3}},
      {"corners between pixels",
       {At(5.75f, 7.5f), At(25.5f, 7.5f), At(25.5f, 16.75f), At(5.75f, 16.75f)},
       {0, 1, 2, 0, 2, 3}},
      {"two colours", {At(5, 7), At(25, 7), At(25, 16, {10, 200, 30, 255}), At(5, 16)}, {0, 1, 2, 0, 2, 3}},
      {"a quadrilateral that is not a rectangle", {At(5, 7), At(25, 7), At(30, 16), At(5, 16)}, {0, 1, 2, 0, 2, 3}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    Canvas ours;
    Canvas sdls;
    // Covers x from 9 to 38 and y from 4 to 23, so it cuts the full-size shape on all four sides.
    const SDL_Rect clip{9, 4, 30, 20};
    if (c.clipped) {
      SDL_RenderSetClipRect(ours.renderer, &clip);
      SDL_RenderSetClipRect(sdls.renderer, &clip);
    }
    // An unusual colour, different from those of the shapes, so a rectangle fill that sets the
    // draw colour and does not put it back is caught below.
    SDL_SetRenderDrawColor(ours.renderer, 1, 2, 3, 4);
    platform::TriangleBlender filler;  // draws what is not a rectangle
    platform::RenderTriangles(ours.renderer, nullptr, true, c.vertices, c.indices, &filler);
    // The reference: SDL draws the same vertices and indices under the same clip.
    SDL_RenderGeometry(sdls.renderer, nullptr, c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
                       static_cast<int>(c.indices.size()));
    EXPECT_EQ(ours.Pixels(), sdls.Pixels());
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(ours.renderer, &r, &g, &b, &a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{1, 2, 3, 4})) << "the draw colour is kept";
  }
}

}  // namespace
