// Our triangles must leave every byte of the target as SDL_RenderGeometry on a software renderer leaves it,
// blended or not.
#include "platform/sdl/triangle_blender.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/render_triangles.hpp"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 72;

// A software renderer over a memory surface, or over a target texture of it, under a pattern whose colour
// and alpha vary from pixel to pixel, so that every blend term shows.
class Target {
 public:
  // Both test images start from here: whatever the surface's format, the renderer ends up with the
  // same pattern under it and draws in blend mode.
  Target(Uint32 format, bool texture) {
    // The renderer draws straight into this surface and does not own it, so the surface has to
    // live until the renderer is destroyed.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (texture) {
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
      // From here on every draw and read goes to the texture and no longer to the surface, so the
      // pattern below lands in whichever of the two is under test.
      SDL_SetRenderTarget(renderer_, texture_);
    }
    std::vector<Uint8> pattern(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        Uint8* p = &pattern[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        p[0] = static_cast<Uint8>(x * 5);
        p[1] = static_cast<Uint8>(y * 7);
        p[2] = static_cast<Uint8>((x + y) * 3);
        // Alpha runs over its whole range: 255 along the top and left edges, where x * y is 0, and
        // 0 at (15, 17), where x * y is 255. The colour channels simply wrap, as at x = 52, where
        // 260 becomes 4.
        p[3] = static_cast<Uint8>(255 - (x * y) % 256);
      }
    }
    SDL_Texture* under =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    SDL_UpdateTexture(under, nullptr, pattern.data(), kWidth * 4);
    // Without this the pattern's own alpha could mix it with what the target held before. Copied
    // unblended, its colour and alpha arrive as they are.
    SDL_SetTextureBlendMode(under, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, under, nullptr, nullptr);
    SDL_DestroyTexture(under);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  ~Target() {
    // The blender is a member, so its own destructor runs only after this body, when the renderer
    // is already gone. Releasing it first lets it give up what it holds while the renderer is
    // still there. The texture goes before the renderer for the same reason, and the surface goes
    // last.
    blender.Release();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // A copy would hold the same SDL pointers and destroy them a second time.
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] std::vector<Uint8> Pixels() const {
    std::vector<Uint8> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    // SDL converts to RGBA32 on reading, so frames from an ARGB8888 surface compare in the same
    // byte order as the others. The rows are packed without padding, which FirstDifference relies
    // on to work out positions.
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kWidth * 4);
    return pixels;
  }

  platform::TriangleBlender blender;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

// "" when alike, else where they first differ and how: a byte dump of two frames says nothing.
std::string FirstDifference(const std::vector<Uint8>& ours, const std::vector<Uint8>& sdls) {
  // Goes pixel by pixel, four bytes at a time, and stops at the end of the shorter buffer.
  for (std::size_t i = 0; i + 3 < ours.size() && i + 3 < sdls.size(); i += 4) {
    if (std::memcmp(&ours[i], &sdls[i], 4) == 0) continue;
    const auto rgba = [](const Uint8* p) {
      return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
             std::to_string(p[3]);
    };
    // The byte offset becomes a pixel number and then a position: byte 788 is pixel 197, and with
    // 96 to a row that is (5, 2).
    const int at = static_cast<int>(i / 4);
    return "at (" + std::to_string(at % kWidth) + ", " + std::to_string(at / kWidth) + "): ours " + rgba(&ours[i]) +
           ", SDL's " + rgba(&sdls[i]);
  }
  // Reached when no pixel differs over the common length, so buffers of unequal length must still
  // be told apart here.
  return ours.size() == sdls.size() ? "" : "different sizes";
}

// The texture coordinate is zero because these vertices are drawn without a texture.
SDL_Vertex At(float x, float y, SDL_Color color) { return {{x, y}, color, {0.0f, 0.0f}}; }

constexpr SDL_Color kCoral{240, 110, 90, 255};
constexpr SDL_Color kGlass{60, 160, 220, 140};
constexpr SDL_Color kClear{60, 160, 220, 0};

// Three indices in a row make one triangle, and each counts from the start of this shape's own
// vertices.
struct Shape {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// A disc as the painter draws a mesh face: a fan, and a one-pixel fringe fading to clear around it.
Shape SoftDisc(float cx, float cy, float radius, SDL_Color color) {
  // Vertex 0 is the centre. Each side i then adds a pair, the rim point at 1 + 2i and the fringe
  // point at 2 + 2i, which makes 49 vertices for 24 sides.
  Shape s;
  constexpr int kSides = 24;
  s.vertices.push_back(At(cx, cy, color));
  SDL_Color clear = color;
  // Only the alpha drops to 0. Keeping the colour means the fringe fades out without also drifting
  // towards black.
  clear.a = 0;
  for (int i = 0; i < kSides; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kSides;
    s.vertices.push_back(At(cx + radius * std::cos(angle), cy + radius * std::sin(angle), color));
    s.vertices.push_back(At(cx + (radius + 1.0f) * std::cos(angle), cy + (radius + 1.0f) * std::sin(angle), clear));
  }
  for (int i = 0; i < kSides; ++i) {
    const int inner = 1 + 2 * i, outer = inner + 1;
    // The modulo closes the ring: the last side, i = 23, joins vertices 47 and 48 back to 1 and 2.
    const int nextInner = 1 + 2 * ((i + 1) % kSides), nextOuter = nextInner + 1;
    s.indices.insert(s.indices.end(), {0, inner, nextInner});
    // The fringe piece of a side is a quad, split into two triangles along the diagonal from inner
    // to nextOuter.
    s.indices.insert(s.indices.end(), {inner, outer, nextOuter, inner, nextOuter, nextInner});
  }
  return s;
}

Shape Join(const Shape& a, const Shape& b) {
  Shape s = a;
  // Taken before b's vertices are appended, so that b's indices can be moved past a's. With a disc
  // of 49 vertices first, b's index 0 becomes 49.
  const int base = static_cast<int>(s.vertices.size());
  s.vertices.insert(s.vertices.end(), b.vertices.begin(), b.vertices.end());
  for (const int i : b.indices) s.indices.push_back(base + i);
  return s;
}

// Triangles of every size, shape, winding and colour over one another, from a fixed seed.
Shape Scattered() {
  Shape s;
  std::uint32_t state = 12345u;
  const auto next = [&state](int below) {
    // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is fixed by the seed.
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so the lowest eight are dropped
    // before the modulo. The result lies in 0 to below - 1.
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(below));
  };
  for (int i = 0; i < 60; ++i) {
    for (int corner = 0; corner < 3; ++corner) {
      const SDL_Color color{static_cast<Uint8>(next(256)), static_cast<Uint8>(next(256)), static_cast<Uint8>(next(256)),
                            static_cast<Uint8>(next(256))};
      // In tenths of a pixel, x runs from -30.0 to 129.9 and y from -30.0 to 99.9, so corners fall
      // between pixels and beyond all four edges of the 96 by 72 target.
      s.vertices.push_back(
          At(static_cast<float>(next(1600)) / 10.0f - 30.0f, static_cast<float>(next(1300)) / 10.0f - 30.0f, color));
      // No vertex is shared: each corner refers to the one just added.
      s.indices.push_back(static_cast<int>(s.vertices.size()) - 1);
    }
  }
  return s;
}

struct Case {
  std::string what;
  Shape shape;
  // When set, the test puts the same clip rectangle on both renderers before drawing.
  bool clipped = false;
};

// Neighbouring cases often differ in one thing, which narrows down a failure: the second swaps two
// corners of the first to turn its winding, and the clipped case repeats the triangle that crosses
// the target's edges.
std::vector<Case> Cases() {
  // Alpha 255, 128 and 1 cover full cover, about half, and the faintest cover that is not nothing.
  const SDL_Color red{255, 0, 0, 255}, green{0, 255, 0, 128}, blue{0, 0, 255, 1};
  return {
      {"one translucent colour", {{At(10, 5, kGlass), At(60, 12, kGlass), At(25, 50, kGlass)}, {0, 1, 2}}},
      {"the other winding", {{At(10, 5, kGlass), At(25, 50, kGlass), At(60, 12, kGlass)}, {0, 1, 2}}},
      {"opaque colour, blended", {{At(10, 5, kCoral), At(60, 12, kCoral), At(25, 50, kCoral)}, {0, 1, 2}}},
      {"colours and alpha per vertex", {{At(4, 3, red), At(90, 20, green), At(30, 70, blue)}, {0, 1, 2}}},
      {"fading to clear", {{At(4, 30, kGlass), At(90, 31, kGlass), At(50, 34, kClear)}, {0, 1, 2}}},
      {"corners between pixels and below zero",
       {{At(-6.7f, 2.5f, kGlass), At(40.25f, -3.5f, green), At(20.9f, 33.1f, red)}, {0, 1, 2}}},
      {"across the target's edges", {{At(-40, -30, kGlass), At(200, 10, green), At(30, 150, kCoral)}, {0, 1, 2}}},
      {"inside a clip", {{At(-40, -30, kGlass), At(200, 10, green), At(30, 150, kCoral)}, {0, 1, 2}}, true},
      {"a sliver", {{At(2, 2, kGlass), At(94, 5, kGlass), At(3, 3, kGlass)}, {0, 1, 2}}},
      {"flat and single-pixel triangles",
       {{At(5, 5, kGlass), At(50, 5, kGlass), At(80, 5, kGlass), At(7, 7, kGlass), At(8, 7, kGlass), At(7, 8, kGlass)},
        {0, 1, 2, 3, 4, 5}}},
      {"a fan sharing edges, drawn over itself",
       {{At(48, 36, kGlass), At(90, 36, green), At(48, 70, kGlass), At(6, 36, red), At(48, 2, kGlass)},
        {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 0, 1, 2}}},
      {"a translucent rectangle of two triangles (SDL fills it as one)",
       {{At(10, 10, kGlass), At(70, 10, kGlass), At(70, 40, kGlass), At(10, 40, kGlass)}, {0, 1, 2, 0, 2, 3}}},
      {"a rectangle between triangles",
       {{At(10, 10, kGlass), At(70, 10, kGlass), At(70, 40, kGlass), At(10, 40, kGlass), At(30, 60, red)},
        {3, 2, 4, 0, 1, 2, 0, 2, 3, 2, 3, 4}}},
      {"a rectangle of two colours",
       {{At(10, 10, kGlass), At(70, 10, red), At(70, 40, kGlass), At(10, 40, kGlass)}, {0, 1, 2, 0, 2, 3}}},
      {"a soft disc", SoftDisc(40.3f, 30.6f, 18.0f, kCoral)},
      {"scattered triangles of every kind", Scattered()},
      {"two discs far apart, overlapping a third",
       Join(Join(SoftDisc(8, 8, 6.5f, kGlass), SoftDisc(88, 64, 6.5f, green)), SoftDisc(12, 10, 9, red))},
  };
}

TEST(TriangleBlender, BlendsTheBytesSdlsTrianglesGive) {
  // The texture row also has an RGBA32 surface beneath it, but its drawing goes to the target
  // texture.
  const struct {
    const char* what;
    Uint32 format;
    bool texture;
  } targets[] = {
      {"RGBA32 memory surface", SDL_PIXELFORMAT_RGBA32, false},
      {"ARGB8888 memory surface", SDL_PIXELFORMAT_ARGB8888, false},
      {"RGBA32 target texture", SDL_PIXELFORMAT_RGBA32, true},
  };
  for (const auto& target : targets) {
    for (const SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
      for (const Case& c : Cases()) {
        SCOPED_TRACE(std::string(target.what) + (mode == SDL_BLENDMODE_NONE ? ", unblended: " : ", blended: ") +
                     c.what);
        // A fresh pair for each case, so both sides start from the untouched pattern and no
        // earlier case shows through.
        Target ours(target.format, target.texture);
        Target sdls(target.format, target.texture);
        SDL_SetRenderDrawBlendMode(ours.renderer(), mode);
        SDL_SetRenderDrawBlendMode(sdls.renderer(), mode);
        // Covers x from 9 to 58 and y from 4 to 44. It is set after the constructor has run, so
        // the pattern still fills the whole target, and pixels outside the clip must keep it.
        const SDL_Rect clip{9, 4, 50, 41};
        if (c.clipped) {
          SDL_RenderSetClipRect(ours.renderer(), &clip);
          SDL_RenderSetClipRect(sdls.renderer(), &clip);
        }
        // A refusal would leave only the pattern to compare, so the test stops here instead of
        // going on to report a misleading pixel difference.
        ASSERT_TRUE(ours.blender.Draw(ours.renderer(), c.shape.vertices, c.shape.indices));
        SDL_RenderGeometry(sdls.renderer(), nullptr, c.shape.vertices.data(), static_cast<int>(c.shape.vertices.size()),
                           c.shape.indices.data(), static_cast<int>(c.shape.indices.size()));
        EXPECT_EQ(FirstDifference(ours.Pixels(), sdls.Pixels()), "");
        // Read back from the renderer after drawing, since Draw must not leave its caller with
        // another blend mode.
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(ours.renderer(), &blend);
        EXPECT_EQ(blend, mode) << "the blend mode is kept";
      }
    }
  }
}

// Each setting that causes a refusal is undone before the next check, so that each refusal has one
// cause. The renderer is back at plain blending and scale 1 when the vertices and indices are
// tried.
TEST(TriangleBlender, LeavesToSdlWhatItCannotDrawAlike) {
  Target target(SDL_PIXELFORMAT_RGBA32, false);
  const std::vector<SDL_Vertex> triangle{At(10, 5, kGlass), At(60, 12, kGlass), At(25, 50, kGlass)};
  const std::vector<int> indices{0, 1, 2};
  SDL_SetRenderDrawBlendMode(target.renderer(), SDL_BLENDMODE_ADD);
  EXPECT_FALSE(target.blender.Draw(target.renderer(), triangle, indices)) << "adding";
  SDL_SetRenderDrawBlendMode(target.renderer(), SDL_BLENDMODE_BLEND);
  SDL_RenderSetScale(target.renderer(), 2.0f, 2.0f);
  EXPECT_FALSE(target.blender.Draw(target.renderer(), triangle, indices)) << "a scaled renderer";
  SDL_RenderSetScale(target.renderer(), 1.0f, 1.0f);
  // One corner is a million pixels away and another has no y at all (NaN). A NaN fails every
  // ordered comparison, so a range check has to be written to reject it.
  const std::vector<SDL_Vertex> far{At(10, 5, kGlass), At(1e6f, 12, kGlass), At(25, std::nanf(""), kGlass)};
  EXPECT_FALSE(target.blender.Draw(target.renderer(), far, indices)) << "vertices too far out";
  // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
  const std::vector<int> outside{0, 1, 3};
  EXPECT_FALSE(target.blender.Draw(target.renderer(), triangle, outside)) << "an index past the vertices";
  // Taken just before the declined call below, so that a single stray pixel from it would show.
  // The caller can then hand the same triangles to SDL without drawing anything twice.
  const auto pixels = target.Pixels();
  EXPECT_FALSE(target.blender.Draw(target.renderer(), far, indices));
  EXPECT_EQ(target.Pixels(), pixels) << "nothing drawn when it declines";
}

// The painter's batches reach SDL or the blender through RenderTriangles: textured ones stay SDL's.
TEST(TriangleBlender, TexturedTrianglesThroughRenderTrianglesAreSdls) {
  Target ours(SDL_PIXELFORMAT_RGBA32, false);
  Target sdls(SDL_PIXELFORMAT_RGBA32, false);
  // As ARGB these are half-clear red, solid green, quarter-opaque blue and solid white, so both
  // texture colour and texture alpha affect the result.
  const Uint32 texels[4] = {0x80FF0000u, 0xFF00FF00u, 0x400000FFu, 0xFFFFFFFFu};
  const auto texture = [&](SDL_Renderer* renderer) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 2, 2);
    // The pitch is in bytes: two texels of four bytes each make a row of 8.
    SDL_UpdateTexture(t, nullptr, texels, 8);
    // SDL blends textured geometry by the texture's own mode and not by the renderer's draw mode,
    // so it is set here.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  };
  // A texture can be used only with the renderer that created it, so each side gets its own from
  // the same texels.
  SDL_Texture* ourTexture = texture(ours.renderer());
  SDL_Texture* sdlTexture = texture(sdls.renderer());
  const std::vector<SDL_Vertex> vertices{
      {{5, 5}, kGlass, {0, 0}}, {{80, 9}, kCoral, {1, 0}}, {{20, 60}, kGlass, {0, 1}}};
  const std::vector<int> indices{0, 1, 2};
  platform::RenderTriangles(ours.renderer(), ourTexture, false, vertices, indices, &ours.blender);
  SDL_RenderGeometry(sdls.renderer(), sdlTexture, vertices.data(), 3, indices.data(), 3);
  EXPECT_EQ(FirstDifference(ours.Pixels(), sdls.Pixels()), "");
  // Both go before the Targets leave scope, because destroying a renderer also frees its textures
  // and these pointers would then dangle.
  SDL_DestroyTexture(ourTexture);
  SDL_DestroyTexture(sdlTexture);
}

}  // namespace
