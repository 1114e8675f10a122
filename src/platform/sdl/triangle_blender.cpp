#include "platform/sdl/triangle_blender.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// SDL's rasteriser works in half pixels, so that it samples each pixel at its centre.
constexpr int kHalf = 2;
// Vertices further out than this could overflow the integer edge functions; such draws stay SDL's.
constexpr float kFarthest = 4096.0f;
// Triangles share a box while it stays within twice their own boxes plus this many pixels.
constexpr std::int64_t kSpareArea = 128 * 128;

using Triangle = TriangleBlender::Triangle;

int Cross(const SDL_Point& a, const SDL_Point& b, int cx, int cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// The top-left fill rule: pixels on a shared edge belong to one triangle only.
bool TopLeft(const SDL_Point& a, const SDL_Point& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

std::int64_t Area(const SDL_Rect& r) { return static_cast<std::int64_t>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// SDL's blit of a pixel with its own alpha over the target (its MMX path: each channel on its own, and
// the alpha too, scaled by 255 / 256 as the colours are), on 8-bit channels with alpha last in memory.
void BlendPixel(std::uint8_t* d, const std::array<std::uint8_t, 4>& s) noexcept {
  const unsigned a = s[3];
  if (a == 0) return;
  if (a == 255) {
    std::memcpy(d, s.data(), 4);
    return;
  }
  const unsigned rest = 255 - a;
  for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(((s[c] * a) >> 8) + ((d[c] * rest) >> 8));
  d[3] = static_cast<std::uint8_t>(((a * 255) >> 8) + ((d[3] * rest) >> 8));
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int FloorDiv(int a, int b) {
  const int q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Narrows [lo, hi) to the x where an edge function, `w` at x = 0 and rising by `step` per pixel, passes the
// fill rule's test w + bias >= 0: the pixels SDL's per-pixel test takes, without testing each. The edge
// functions stay far inside int (vertices are bounded by kFarthest).
void Narrow(int w, int step, int bias, int& lo, int& hi) {
  const int need = -bias - w;  // x * step >= need
  if (step == 0) {
    if (need > 0) hi = lo;
  } else if (step > 0) {
    lo = std::max(lo, -FloorDiv(-need, step));
  } else {
    hi = std::min(hi, FloorDiv(need, step) + 1);
  }
}

// A channel's value along a row: the exact quotient of its weighted sum by the area, as SDL divides at
// every pixel, kept as quotient and remainder and stepped by whole pixels.
struct Channel {
  int value = 0;
  std::int64_t remainder = 0;
  int stepValue = 0;
  std::int64_t stepRemainder = 0;
  std::int64_t area = 1;

  void Start(std::int64_t sum, std::int64_t step, std::int64_t divisor) {
    area = divisor;
    value = static_cast<int>(sum / area);
    remainder = sum % area;
    const std::int64_t q = FloorDiv(step, area);
    stepValue = static_cast<int>(q);
    stepRemainder = step - q * area;
  }
  void Next() {
    value += stepValue;
    remainder += stepRemainder;
    if (remainder >= area) {
      remainder -= area;
      ++value;
    }
  }
};

// Unblended, SDL writes the colour as it is.
void SetPixel(std::uint8_t* d, const std::array<std::uint8_t, 4>& s) noexcept { std::memcpy(d, s.data(), 4); }

// One triangle into `pixels` (RGBA32, the box `at` of the target), as SDL fills it; `Put` writes a pixel.
template <void (*Put)(std::uint8_t*, const std::array<std::uint8_t, 4>&) noexcept>
void Rasterise(const Triangle& t, std::uint8_t* pixels, int pitch, const SDL_Rect& at) {
  const SDL_Point& d0 = t.corner[0];
  const SDL_Point& d1 = t.corner[1];
  const SDL_Point& d2 = t.corner[2];
  int area = Cross(d0, d1, d2.x, d2.y);
  const bool clockwise = area > 0;
  area = std::abs(area);
  const int sign = clockwise ? 1 : -1;
  const int step0x = sign * (d1.y - d2.y) * kHalf, step1x = sign * (d2.y - d0.y) * kHalf;
  const int step2x = sign * (d0.y - d1.y) * kHalf;
  const int step0y = sign * (d2.x - d1.x) * kHalf, step1y = sign * (d0.x - d2.x) * kHalf;
  const int step2y = sign * (d1.x - d0.x) * kHalf;
  const int px = t.box.x * kHalf + kHalf / 2, py = t.box.y * kHalf + kHalf / 2;
  int row0 = sign * Cross(d1, d2, px, py);
  int row1 = sign * Cross(d2, d0, px, py);
  int row2 = sign * Cross(d0, d1, px, py);
  const int bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1;
  const int bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1;
  const int bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;
  const SDL_Color& c0 = t.color[0];
  const SDL_Color& c1 = t.color[1];
  const SDL_Color& c2 = t.color[2];
  const bool uniform = SameColor(c0, c1) && SameColor(c1, c2);
  const std::array<std::array<int, 3>, 4> weights{
      {{c0.r, c1.r, c2.r}, {c0.g, c1.g, c2.g}, {c0.b, c1.b, c2.b}, {c0.a, c1.a, c2.a}}};
  std::array<Channel, 4> channels;
  std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(t.box.y - at.y) * pitch + (t.box.x - at.x) * 4;
  for (int y = 0; y < t.box.h; ++y, line += pitch, row0 += step0y, row1 += step1y, row2 += step2y) {
    int lo = 0, hi = t.box.w;
    Narrow(row0, step0x, bias0, lo, hi);
    Narrow(row1, step1x, bias1, lo, hi);
    Narrow(row2, step2x, bias2, lo, hi);
    if (lo >= hi) continue;
    std::uint8_t* pixel = line + lo * 4;
    if (uniform) {
      const std::array<std::uint8_t, 4> color{c0.r, c0.g, c0.b, c0.a};
      for (int x = lo; x < hi; ++x, pixel += 4) Put(pixel, color);
      continue;
    }
    const std::int64_t w0 = row0 + static_cast<std::int64_t>(lo) * step0x;
    const std::int64_t w1 = row1 + static_cast<std::int64_t>(lo) * step1x;
    const std::int64_t w2 = row2 + static_cast<std::int64_t>(lo) * step2x;
    for (std::size_t c = 0; c < 4; ++c) {
      const auto& k = weights[c];
      channels[c].Start(w0 * k[0] + w1 * k[1] + w2 * k[2],
                        static_cast<std::int64_t>(step0x) * k[0] + static_cast<std::int64_t>(step1x) * k[1] +
                            static_cast<std::int64_t>(step2x) * k[2],
                        area);
    }
    for (int x = lo; x < hi; ++x, pixel += 4) {
      Put(pixel, {static_cast<std::uint8_t>(channels[0].value), static_cast<std::uint8_t>(channels[1].value),
                  static_cast<std::uint8_t>(channels[2].value), static_cast<std::uint8_t>(channels[3].value)});
      for (Channel& channel : channels) channel.Next();
    }
  }
}

bool KnownFormat(Uint32 format) {
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_RGB888 ||
         format == SDL_PIXELFORMAT_BGR888;
}

int ColorBits(const SDL_Color& c) {
  int bits = 0;
  std::memcpy(&bits, &c, sizeof bits);
  return bits;
}

// SDL's software renderer draws two triangles that make an axis-aligned rectangle of one colour as a filled
// rectangle, pairing each triangle with the one before it: this finds the pairs it takes.
class RectanglePairs {
 public:
  explicit RectanglePairs(std::span<const SDL_Vertex> vertices) : vertices_(vertices) {}

  // Whether triangle `k` and the triangle before it (`prev`) are drawn as one rectangle.
  [[nodiscard]] bool Pair(const std::array<int, 3>& prev, const std::array<int, 3>& k) const {
    int shared = 0;
    for (const int p : prev) shared += (p == k[0] || p == k[1] || p == k[2]) ? 1 : 0;
    if (shared != 2) return false;
    const int a = Corner(k, [](float x, float y, float ox, float oy) { return x <= ox && y <= oy; });
    const int b = Corner(k, [](float x, float y, float ox, float oy) { return x >= ox && y >= oy; });
    const int c = Other(k, a, b);
    const int c2 = Other(prev, a, b);
    const SDL_FPoint pa = At(a), pb = At(b);
    const auto rightAngle = [&](SDL_FPoint pc) {
      return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x);
    };
    if (!rightAngle(At(c)) || !rightAngle(At(c2))) return false;
    const int color = ColorBits(vertices_[static_cast<std::size_t>(a)].color);
    return color == ColorBits(vertices_[static_cast<std::size_t>(b)].color) &&
           color == ColorBits(vertices_[static_cast<std::size_t>(c)].color) &&
           color == ColorBits(vertices_[static_cast<std::size_t>(c2)].color);
  }

 private:
  [[nodiscard]] SDL_FPoint At(int k) const { return vertices_[static_cast<std::size_t>(k)].position; }

  // SDL's choice of the top-left (or bottom-right) corner, ties and all.
  template <typename Before>
  [[nodiscard]] int Corner(const std::array<int, 3>& k, Before before) const {
    const SDL_FPoint p0 = At(k[0]), p1 = At(k[1]), p2 = At(k[2]);
    if (before(p0.x, p0.y, p1.x, p1.y)) return before(p0.x, p0.y, p2.x, p2.y) ? k[0] : k[2];
    return before(p1.x, p1.y, p2.x, p2.y) ? k[1] : k[2];
  }

  [[nodiscard]] static int Other(const std::array<int, 3>& k, int a, int b) {
    if (k[0] != a && k[0] != b) return k[0];
    if (k[1] != a && k[1] != b) return k[1];
    return k[2];
  }

  std::span<const SDL_Vertex> vertices_;
};

}  // namespace

bool TriangleBlender::Ready(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0) return false;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  if (SDL_GetRenderDrawBlendMode(renderer, &blend) != 0 ||
      (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE))
    return false;
  blended_ = blend == SDL_BLENDMODE_BLEND;
  float scaleX = 0.0f, scaleY = 0.0f;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  if (scaleX != 1.0f || scaleY != 1.0f) return false;
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  if (viewport.x != 0 || viewport.y != 0) return false;

  SDL_Rect target{0, 0, 0, 0};
  if (SDL_Texture* texture = SDL_GetRenderTarget(renderer)) {
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &target.w, &target.h) != 0 || !KnownFormat(format)) return false;
  } else {
    if (SDL_Window* window = SDL_RenderGetWindow(renderer);
        window != nullptr && !KnownFormat(SDL_GetWindowPixelFormat(window)))
      return false;
    if (SDL_GetRendererOutputSize(renderer, &target.w, &target.h) != 0) return false;
  }
  SDL_IntersectRect(&target, &viewport, &clip_);
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&clip_, &clip, &inside)) inside = SDL_Rect{0, 0, 0, 0};
    clip_ = inside;
  }
  if (renderer != renderer_) {
    Release();
    renderer_ = renderer;
  }
  return true;
}

bool TriangleBlender::Reserve(int width, int height) {
  if (scratch_ != nullptr && width <= scratchWidth_ && height <= scratchHeight_) return true;
  const int w = std::max(width, scratchWidth_), h = std::max(height, scratchHeight_);
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (texture == nullptr) return false;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
  scratch_ = texture;
  scratchWidth_ = w;
  scratchHeight_ = h;
  return true;
}

void TriangleBlender::DrawPending(const SDL_Rect& box) {
  if (pending_.empty()) return;
  const SDL_Rect source{0, 0, box.w, box.h};
  void* pixels = nullptr;
  int pitch = 0;
  // A software texture is locked in place, so the target's pixels are read straight into it.
  if (Reserve(box.w, box.h) && SDL_LockTexture(scratch_, &source, &pixels, &pitch) == 0) {
    if (SDL_RenderReadPixels(renderer_, &box, SDL_PIXELFORMAT_RGBA32, pixels, pitch) == 0) {
      auto* bytes = static_cast<std::uint8_t*>(pixels);
      for (const Triangle& t : pending_) {
        if (blended_) {
          Rasterise<BlendPixel>(t, bytes, pitch, box);
        } else {
          Rasterise<SetPixel>(t, bytes, pitch, box);
        }
      }
      SDL_UnlockTexture(scratch_);
      SDL_RenderCopy(renderer_, scratch_, &source, &box);
      pending_.clear();
      return;
    }
    SDL_UnlockTexture(scratch_);
  }
  // Without a box to draw in, SDL draws them, one by one as it would have.
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer_, &mode);
  SDL_SetRenderDrawBlendMode(renderer_, blended_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  for (const Triangle& t : pending_) {
    const std::array<SDL_Vertex, 3> corners{t.source[0], t.source[1], t.source[2]};
    SDL_RenderGeometry(renderer_, nullptr, corners.data(), 3, nullptr, 0);
  }
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  pending_.clear();
}

bool TriangleBlender::Draw(SDL_Renderer* renderer, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  if (renderer == nullptr || indices.size() % 3 != 0 || !Ready(renderer)) return false;
  for (const int k : indices) {
    if (k < 0 || static_cast<std::size_t>(k) >= vertices.size()) return false;
    const SDL_FPoint p = vertices[static_cast<std::size_t>(k)].position;
    if (!(std::abs(p.x) < kFarthest && std::abs(p.y) < kFarthest)) return false;
  }

  SDL_Rect box{0, 0, 0, 0};
  std::int64_t covered = 0;
  const auto add = [&](const std::array<int, 3>& k) {
    Triangle t{};
    for (int i = 0; i < 3; ++i) {
      const SDL_Vertex& v = vertices[static_cast<std::size_t>(k[static_cast<std::size_t>(i)])];
      t.corner[i] = {static_cast<int>(v.position.x) * kHalf, static_cast<int>(v.position.y) * kHalf};
      t.color[i] = v.color;
      t.source[i] = v;
    }
    if (Cross(t.corner[0], t.corner[1], t.corner[2].x, t.corner[2].y) == 0) return;
    const int x0 = std::min({t.corner[0].x, t.corner[1].x, t.corner[2].x});
    const int x1 = std::max({t.corner[0].x, t.corner[1].x, t.corner[2].x});
    const int y0 = std::min({t.corner[0].y, t.corner[1].y, t.corner[2].y});
    const int y1 = std::max({t.corner[0].y, t.corner[1].y, t.corner[2].y});
    const SDL_Rect bounds{x0 >> 1, y0 >> 1, (x1 - x0) >> 1, (y1 - y0) >> 1};
    if (!SDL_IntersectRect(&bounds, &clip_, &t.box)) return;
    // A triangle far from the others starts a box of its own, so that no box spans empty screen.
    if (!pending_.empty() && Area(Union(box, t.box)) > 2 * (covered + Area(t.box)) + kSpareArea) DrawPending(box);
    if (pending_.empty()) {
      box = t.box;
      covered = 0;
    } else {
      box = Union(box, t.box);
    }
    covered += Area(t.box);
    pending_.push_back(t);
  };

  const RectanglePairs pairs(vertices);
  std::array<int, 3> prev{-1, -1, -1};
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const std::array<int, 3> k{indices[i], indices[i + 1], indices[i + 2]};
    if (prev[0] == -1) {
      prev = k;
      continue;
    }
    if (pairs.Pair(prev, k)) {
      DrawPending(box);
      const std::array<int, 6> quad{prev[0], prev[1], prev[2], k[0], k[1], k[2]};
      SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), quad.data(), 6);
      // SDL blends its rectangles, and leaves its blend mode so until the end of the call: the triangles
      // after one are blended too.
      blended_ = true;
      prev[0] = -1;
      continue;
    }
    add(prev);
    prev = k;
  }
  if (prev[0] != -1) add(prev);
  DrawPending(box);
  return true;
}

void TriangleBlender::Release() noexcept {
  if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
  scratch_ = nullptr;
  scratchWidth_ = scratchHeight_ = 0;
  renderer_ = nullptr;
  pending_.clear();
}

}  // namespace platform
