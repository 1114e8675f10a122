/*
 * Makes the two full-screen layers of a frame, background and vignette, pixel by pixel on the CPU,
 * and queues single particles on the painter. Begin stores the renderer and size for the layers.
 * Each layer is kept as a texture together with the colour and size it was made for, and is
 * computed again when one of these differs. Both fill the shared texels_ buffer in bands of rows
 * on several threads and hand it to Upload. PrepareVignette also records which rectangles are
 * tinted, and DrawVignette then blends just those.
 */
#include "platform/sdl/scene_renderer_effects.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/render/post_effect.hpp"
#include "engine/world.hpp"
#include "platform/render_target.hpp"

namespace platform {
namespace {

using engine::Color;

Color Mix(const Color& a, const Color& b, float t) { return engine::Lerp(a, b, t); }

// At most this many threads share the background's pixels.
constexpr int kBackgroundBands = 4;

// A 4 by 4 ordered-dither pattern, row by row, with each value from 0 to 15 once.
constexpr float kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

Uint8 Dithered(float value, int x, int y) {
  // Moves the value by -0.47 to +0.47 of a colour step, depending on the pixel's place in the
  // pattern. A level of 100.25 becomes 101 in 4 of 16 pixels and 100 in the other 12, so the
  // average is kept.
  const float d = (kBayer[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f - 0.5f;
  // An exact 0 stays 0 and an exact 1 stays 255 whatever the offset. FindVignetteEdges relies on
  // the first to find clear pixels.
  return static_cast<Uint8>(std::clamp(value * 255.0f + d, 0.0f, 255.0f) + 0.5f);
}

// Runs `rows(from, to)` over [0, height) in bands of rows on up to kBackgroundBands threads, each pixel
// computed exactly as on one. Where no thread can start (a browser build without threads), this thread
// does the band itself.
template <class Rows>
void InRowBands(int height, const Rows& rows) {
  // hardware_concurrency may return 0 when the count is unknown; the clamp then leaves one band.
  const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kBackgroundBands);
  std::vector<std::thread> helpers;
  for (int band = 1; band < bands; ++band) {
    // Multiplying before dividing makes neighbouring bands meet without gap or overlap: 10 rows in
    // 4 bands split at 0, 2, 5, 7 and 10.
    const int from = height * band / bands;
    const int to = height * (band + 1) / bands;
    try {
      // The thread gets its own copy of `rows`, but what that callable captured by reference still
      // belongs to the caller.
      helpers.emplace_back(rows, from, to);
    } catch (const std::system_error&) {
      rows(from, to);
    }
  }
  rows(0, height / bands);
  // Has to finish before returning: the helpers write to texels_ and read the caller's locals, and
  // destroying a thread that is still joinable ends the program.
  for (std::thread& helper : helpers) helper.join();
}

// Writes the bytes in memory order, which is what SDL_PIXELFORMAT_RGBA32 means on either byte
// order. FindVignetteEdges reads alpha back from byte 3.
Uint32 Pack(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  Uint32 v = 0;
  Uint8* bytes = reinterpret_cast<Uint8*>(&v);
  bytes[0] = r;
  bytes[1] = g;
  bytes[2] = b;
  bytes[3] = a;
  return v;
}

}  // namespace

// Also run by the destructor, so the SDL renderer must not be destroyed before this object unless
// Release was called earlier. Begin is needed again before the next drawing, since the renderer is
// forgotten too.
void EffectsPass::Release() {
  if (background_ != nullptr) SDL_DestroyTexture(background_);
  if (vignette_ != nullptr) SDL_DestroyTexture(vignette_);
  background_ = nullptr;
  vignette_ = nullptr;
  backgroundFor_ = vignetteFor_ = Color{-1, -1, -1, -1};
  vignetteIntensityFor_ = -1.0f;
  renderer_ = nullptr;
}

// Fills an existing texture in place, or creates one when given null. The size of an existing one
// is not checked, so callers destroy it first when the target's size changed. Returns null when
// creation fails.
SDL_Texture* EffectsPass::Upload(SDL_Texture* texture, glm::ivec2 size, SDL_BlendMode blend) {
  if (texture == nullptr) {
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, blend);
  }
  SDL_UpdateTexture(texture, nullptr, texels_.data(), size.x * 4);
  return texture;
}

void EffectsPass::DrawBackground(const Color& colour) {
  const glm::ivec2 size(pixels_);
  // Dither in canvas pixels: a supersampled target is averaged down, which would blur a finer pattern away.
  const int dither = std::max(1, size.x / kCanvasSize.x);
  if (background_ == nullptr || backgroundFor_ != colour || backgroundSize_ != size) {
    if (background_ != nullptr && backgroundSize_ != size) {
      SDL_DestroyTexture(background_);
      background_ = nullptr;
    }
    // Lighter at the top, deeper at the bottom, with a soft glow behind the board; dithered against banding.
    const Color top = Mix(colour, Color{1, 1, 1, 1}, 0.10f);
    const Color bottom = Mix(colour, Color{0, 0, 0, 1}, 0.28f);
    texels_.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
    // The glow is a product of a horizontal and a vertical falloff, so the horizontal one is
    // computed once per column instead of once per pixel.
    std::vector<float> column(static_cast<std::size_t>(size.x));
    for (int x = 0; x < size.x; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size.x) - 0.5f;
      column[static_cast<std::size_t>(x)] = std::exp(-dx * dx / 0.18f);
    }
    const auto rows = [&](int from, int to) {
      for (int y = from; y < to; ++y) {
        const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(size.y);
        // A smoothstep between the two colours, flat at both ends: at t = 0.25 it has mixed in
        // 0.156 of the bottom colour.
        const Color row = Mix(top, bottom, t * t * (3.0f - 2.0f * t));
        // The glow is centred 40% of the way down.
        const float dy = t - 0.4f;
        const float glowRow = 0.09f * std::exp(-dy * dy / 0.08f);
        Uint32* line = texels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x);
        for (int x = 0; x < size.x; ++x) {
          const float g = glowRow * column[static_cast<std::size_t>(x)];
          // Pattern coordinates, unlike the distances of the same names outside this loop. At
          // twice the canvas size, blocks of 2 by 2 pixels share one threshold.
          const int dx = x / dither;
          const int dy = y / dither;
          // Moves each channel the share g of its way to white, so the glow cannot push it past 1.
          line[x] = Pack(Dithered(row.r + (1.0f - row.r) * g, dx, dy), Dithered(row.g + (1.0f - row.g) * g, dx, dy),
                         Dithered(row.b + (1.0f - row.b) * g, dx, dy), 255);
        }
      }
    };
    // Made once per colour and size, but at 2x it is most of the frame the board first shows in.
    InRowBands(size.y, rows);
    // After a failed upload the texture stays null, which makes the next frame try again.
    background_ = Upload(background_, size, SDL_BLENDMODE_NONE);
    backgroundFor_ = colour;
    backgroundSize_ = size;
  }
  if (background_ != nullptr) {
    SDL_RenderCopy(renderer_, background_, nullptr, nullptr);
  } else {
    // Without a texture the plain colour stands in for the gradient.
    SDL_SetRenderDrawColor(renderer_, ToSdl(colour).r, ToSdl(colour).g, ToSdl(colour).b, 255);
    SDL_RenderClear(renderer_);
  }
}

bool EffectsPass::PrepareVignette(const engine::World& world) {
  world.FindObjectsOfType(effects_);
  const engine::PostEffect* effect = nullptr;
  // The first active effect decides alone: if its intensity is zero there is no vignette, even
  // when a later effect has one.
  for (const engine::PostEffect* e : effects_) {
    if (e->isActiveAndEnabled()) {
      effect = e;
      break;
    }
  }
  // An older texture may still exist here, and DrawVignette tests just for that, so the caller has
  // to heed the result.
  if (effect == nullptr || effect->vignetteIntensity <= 0.0f) return false;
  const Color colour{effect->vignetteColor.r, effect->vignetteColor.g, effect->vignetteColor.b, 1.0f};
  // Clamped before the comparison below, so intensities of 1.5 and 2 share one texture.
  const float intensity = std::clamp(effect->vignetteIntensity, 0.0f, 1.0f);
  const glm::ivec2 size(pixels_);
  // Dither in canvas pixels: a supersampled target is averaged down, which would blur a finer pattern away.
  const int dither = std::max(1, size.x / kCanvasSize.x);
  if (vignette_ == nullptr || vignetteFor_ != colour || vignetteIntensityFor_ != intensity || vignetteSize_ != size) {
    if (vignette_ != nullptr && vignetteSize_ != size) {
      SDL_DestroyTexture(vignette_);
      vignette_ = nullptr;
    }
    texels_.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
    const SDL_Color c = ToSdl(colour);
    // Made again in the frame a scene with another vignette first shows in, like the background.
    InRowBands(size.y, [&](int from, int to) {
      for (int y = from; y < to; ++y) {
        const float v = ((static_cast<float>(y) + 0.5f) / static_cast<float>(size.y)) * 2.0f - 1.0f;
        Uint32* line = texels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x);
        for (int x = 0; x < size.x; ++x) {
          const float u = ((static_cast<float>(x) + 0.5f) / static_cast<float>(size.x)) * 2.0f - 1.0f;
          // Distance from the centre, scaled to about 1 in the corners and 0.71 at the middle of
          // an edge.
          const float d = std::sqrt((u * u + v * v) * 0.5f);
          // Zero up to a distance of 0.42, which leaves the middle fully clear. In a corner f is
          // about 0.77, which at intensity 1 gives an alpha of about 0.78 in the next line.
          const float f = std::clamp((d - 0.42f) / 0.75f, 0.0f, 1.0f);
          line[x] = Pack(c.r, c.g, c.b, Dithered(intensity * 0.9f * f * f * (3.0f - 2.0f * f), x / dither, y / dither));
        }
      }
    });
    vignette_ = Upload(vignette_, size, SDL_BLENDMODE_BLEND);
    vignetteFor_ = colour;
    vignetteIntensityFor_ = intensity;
    vignetteSize_ = size;
    ++vignetteVersion_;
    // Has to run while texels_ still holds the vignette, as DrawBackground fills the same buffer.
    FindVignetteEdges(size);
  }
  return vignette_ != nullptr;
}

void EffectsPass::DrawVignette(glm::ivec4 clip) {
  if (vignette_ == nullptr) return;
  // Only the rim: the clear middle would blend to the very pixels already there.
  for (const glm::ivec4& r : vignetteRects_) {
    // The rectangles hold a size, the clip holds a far corner. The strip (0, 16, 100, 16) within
    // the clip (50, 20, 200, 200) leaves 50 to 100 by 20 to 32.
    const int x0 = std::max(r.x, clip.x);
    const int y0 = std::max(r.y, clip.y);
    const int x1 = std::min(r.x + r.z, clip.z);
    const int y1 = std::min(r.y + r.w, clip.w);
    if (x0 >= x1 || y0 >= y1) continue;
    // One rectangle serves as source and target because the texture has exactly the target's size.
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderCopy(renderer_, vignette_, &rect, &rect);
  }
}

void EffectsPass::FindVignetteEdges(glm::ivec2 size) {
  vignetteRects_.clear();
  constexpr int kBand = 16;  // rows per strip
  for (int top = 0; top < size.y; top += kBand) {
    // The last strip may be shorter: 1080 rows end with a strip of 8.
    const int rows = std::min(kBand, size.y - top);
    // Within the strip, columns [left, right) are clear in every row.
    int left = size.x / 2;
    int right = size.x / 2;
    bool clearMiddle = true;
    for (int y = top; y < top + rows && clearMiddle; ++y) {
      const Uint32* line = texels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x);
      auto alpha = [line](int x) { return reinterpret_cast<const Uint8*>(&line[x])[3]; };
      // The clear run is searched outwards from the middle column. If that is tinted, the whole
      // strip is blended.
      if (alpha(size.x / 2) != 0) clearMiddle = false;
      int l = size.x / 2;
      while (l > 0 && alpha(l - 1) == 0) --l;
      int r = size.x / 2;
      while (r < size.x && alpha(r) == 0) ++r;
      if (y == top) {
        left = l;
        right = r;
      } else {
        // Keeps the columns clear in all rows so far: runs of 100 to 900 and 120 to 880 leave 120
        // to 880.
        left = std::max(left, l);
        right = std::min(right, r);
      }
    }
    if (!clearMiddle || left >= right) {
      vignetteRects_.emplace_back(0, top, size.x, rows);
      continue;
    }
    if (left > 0) vignetteRects_.emplace_back(0, top, left, rows);
    if (right < size.x) vignetteRects_.emplace_back(right, top, size.x - right, rows);
  }
}

bool DrawParticle(Painter& painter, const engine::ParticleSystem& ps, const engine::ParticleSystem::Particle& p,
                  const View& view) {
  const float life = ps.settings.lifetime;
  // Full strength until the last 0.4 of the lifetime, then a linear fade: with a lifetime of 3, an
  // age of 2.8 gives 0.5.
  const float fade = std::clamp((life - p.age) / 0.4f, 0.0f, 1.0f);
  if (fade <= 0.0f) return false;
  // angleAxis expects an axis of unit length.
  const glm::mat3 spin = glm::mat3_cast(glm::angleAxis(p.angle, p.spinAxis));
  const float h = ps.settings.size * 0.5f;
  // Confetti: a little longer than wide.
  const glm::vec3 e1 = spin * glm::vec3(h * 1.3f, 0.0f, 0.0f);
  const glm::vec3 e2 = spin * glm::vec3(0.0f, 0.0f, h * 0.8f);
  const glm::vec3 normal = spin * glm::vec3(0.0f, 1.0f, 0.0f);
  // Lit on both sides, so a flake flashes as it turns.
  const float light = 0.55f + 0.6f * std::abs(glm::dot(normal, kSceneLight));
  const Color c{p.color.r * light, p.color.g * light, p.color.b * light, p.color.a * fade};
  const SDL_Color colour = ToSdl(c);
  // The corners go round the flake, so the two triangles below share the diagonal from 0 to 2.
  const glm::vec3 corners[4] = {p.position - e1 - e2, p.position + e1 - e2, p.position + e1 + e2, p.position - e1 + e2};
  glm::vec2 s[4];
  for (int i = 0; i < 4; ++i) {
    float depth = 0.0f;
    // All four corners are projected before a vertex is added, so a rejected flake leaves nothing
    // on the painter.
    if (!view.Project(corners[i], s[i], depth)) return false;
  }
  const int first = painter.VertexCount();
  for (const glm::vec2& v : s) painter.AddVertex(v, colour);
  painter.AddTriangle(first, first + 1, first + 2);
  painter.AddTriangle(first, first + 2, first + 3);
  return true;
}

}  // namespace platform
