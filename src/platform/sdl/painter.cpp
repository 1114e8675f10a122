/*
 * Turns outlines into coloured triangles, gathered in shared vertex and index lists until they are
 * drawn or put on a tape. Begin picks the renderer and empties the lists, the shape methods append
 * to them, and Flush sends the batch and empties both again. Soft edges come from extra vertices
 * of zero alpha placed outside the outline, so the colour fades across the triangles between. On a
 * software renderer an opaque fill is split off as its own batch, while its vertices stay for the
 * fringe that follows.
 */
#include "platform/sdl/painter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/sdl/render_triangles.hpp"

namespace platform {
namespace {

Uint8 Byte(float channel) noexcept { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

glm::vec2 At(const SDL_Vertex& v) { return {v.position.x, v.position.y}; }

// The offset of an outline corner: along the bisector of its edges' normals, long enough that both
// neighbouring edges move by `width`, but capped so sharp tips do not shoot out.
glm::vec2 CornerOffset(glm::vec2 previous, glm::vec2 corner, glm::vec2 next, float width, float sign) {
  glm::vec2 e0 = corner - previous;
  glm::vec2 e1 = next - corner;
  const float l0 = glm::length(e0);
  const float l1 = glm::length(e1);
  glm::vec2 n0 = l0 > 1e-6f ? glm::vec2(e0.y, -e0.x) / l0 * sign : glm::vec2(0.0f);
  glm::vec2 n1 = l1 > 1e-6f ? glm::vec2(e1.y, -e1.x) / l1 * sign : glm::vec2(0.0f);
  // An edge of almost no length has no direction, so a repeated point borrows the other edge's
  // normal. If both are that short, the offset ends up zero.
  if (l0 <= 1e-6f) n0 = n1;
  if (l1 <= 1e-6f) n1 = n0;
  glm::vec2 mid = n0 + n1;
  const float len = glm::length(mid);
  // The normals cancel when the outline doubles back on itself; there is no bisector then, so one
  // edge's normal serves.
  if (len < 1e-4f) return n0 * width;
  mid /= len;
  // A right-angled corner has a cosine of about 0.707 and moves 1.41 widths. The floor of 0.35
  // limits any corner to about 2.86 widths.
  const float cosHalf = std::max(glm::dot(mid, n0), 0.35f);
  return mid * (width / cosHalf);
}

}  // namespace

SDL_Color ToSdl(const engine::Color& color, float alphaFactor) noexcept {
  return SDL_Color{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a * alphaFactor)};
}

void Painter::Begin(SDL_Renderer* renderer) {
  renderer_ = renderer;
  // The renderer is queried only when the pointer changes; a null renderer or a failed query
  // counts as not software.
  if (renderer != checked_) {
    checked_ = renderer;
    SDL_RendererInfo info;
    software_ =
        renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  opaque_ = false;
  vertices_.clear();
  indices_.clear();
}

void Painter::Flush(SDL_Texture* texture) {
  if (tape_ != nullptr) {
    tape_->AddTriangles(texture, opaque_, vertices_, indices_);
  } else if (!indices_.empty() && renderer_ != nullptr) {
    RenderTriangles(renderer_, texture, opaque_, vertices_, indices_, software_ ? &blender_ : nullptr);
  }
  vertices_.clear();
  indices_.clear();
}

void Painter::SetOpaque(bool opaque) {
  if (!software_ || opaque == opaque_ || renderer_ == nullptr) return;
  // What is queued belongs to the old mode, so it has to go out before the flag and the blend mode
  // change.
  DrawQueuedTriangles();
  opaque_ = opaque;
  if (tape_ != nullptr) return;
  SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Painter::DrawQueuedTriangles() {
  if (indices_.empty()) return;
  if (tape_ != nullptr) {
    tape_->AddTriangles(nullptr, opaque_, vertices_, indices_);
    // Only the indices go: callers such as FillConvex still refer to vertices added before the
    // switch, so their numbers must stay valid until Flush or Begin.
    indices_.clear();
    return;
  }
  RenderTriangles(renderer_, nullptr, opaque_, vertices_, indices_, software_ ? &blender_ : nullptr);
  indices_.clear();
}

void Painter::Copy(SDL_Texture* texture, SDL_Color tint, const SDL_Rect* source, const SDL_FRect& destination) {
  if (tape_ != nullptr) {
    tape_->AddCopy(texture, tint, source, destination);
    return;
  }
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_RenderCopyF(renderer_, texture, source, &destination);
}

int Painter::AddVertex(glm::vec2 position, SDL_Color color, glm::vec2 uv) {
  vertices_.push_back(SDL_Vertex{{position.x, position.y}, color, {uv.x, uv.y}});
  return static_cast<int>(vertices_.size()) - 1;
}

void Painter::AddTriangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

// Shoelace sum, wrapping from the last point to the first. The square (0,0), (1,0), (1,1), (0,1)
// sums to 2 and gives +1; its first edge then has the normal (0,-1), which points out of it.
float Painter::SignedArea(std::span<const glm::vec2> outline) noexcept {
  float area = 0.0f;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i];
    const glm::vec2 b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

float Painter::OutwardSign(std::span<const glm::vec2> outline) noexcept {
  return SignedArea(outline) >= 0.0f ? 1.0f : -1.0f;
}

void Painter::FillConvex(std::span<const glm::vec2> outline, SDL_Color color, bool soft) {
  if (outline.size() < 3 || color.a == 0) return;
  const int first = VertexCount();
  for (const glm::vec2& p : outline) AddVertex(p, color);
  const int n = static_cast<int>(outline.size());
  SetOpaque(color.a == 255);
  // A fan around the first corner, which covers the shape exactly only if it is convex: five
  // corners give 0-1-2, 0-2-3 and 0-3-4.
  for (int i = 1; i + 1 < n; ++i) AddTriangle(first, first + i, first + i + 1);
  SetOpaque(false);
  if (!soft) return;
  scratch_.clear();
  for (int i = 0; i < n; ++i) scratch_.push_back(first + i);
  Fringe(scratch_, fringe, OutwardSign(outline));
}

void Painter::Fringe(std::span<const int> outline, float width, float awaySign) {
  const std::size_t n = outline.size();
  if (n < 2 || width <= 0.0f) return;
  const int firstOuter = VertexCount();
  for (std::size_t i = 0; i < n; ++i) {
    const SDL_Vertex& v = vertices_[static_cast<std::size_t>(outline[i])];
    // Positions and colour are copied out before AddVertex, which may reallocate the vertex list
    // and invalidate the reference.
    const glm::vec2 p = At(v);
    const glm::vec2 prev = At(vertices_[static_cast<std::size_t>(outline[(i + n - 1) % n])]);
    const glm::vec2 next = At(vertices_[static_cast<std::size_t>(outline[(i + 1) % n])]);
    SDL_Color faded = v.color;
    faded.a = 0;
    AddVertex(p + CornerOffset(prev, p, next, width, awaySign), faded);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const int inner0 = outline[i];
    const int inner1 = outline[j];
    const int outer0 = firstOuter + static_cast<int>(i);
    const int outer1 = firstOuter + static_cast<int>(j);
    AddTriangle(inner0, inner1, outer1);
    AddTriangle(inner0, outer1, outer0);
  }
}

void Painter::Band(std::span<const glm::vec2> outline, float inner, float outer, SDL_Color color, float awaySign) {
  const std::size_t n = outline.size();
  if (n < 3 || outer <= inner || color.a == 0) return;
  const int first = VertexCount();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 prev = outline[(i + n - 1) % n];
    const glm::vec2 next = outline[(i + 1) % n];
    // Vertices alternate inner and outer, so corner i owns first + 2i and the one after it. With
    // four corners, the last quad joins first + 6 back to first.
    AddVertex(outline[i] + CornerOffset(prev, outline[i], next, inner, awaySign), color);
    AddVertex(outline[i] + CornerOffset(prev, outline[i], next, outer, awaySign), color);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const int a = first + static_cast<int>(2 * i);
    const int b = first + static_cast<int>(2 * ((i + 1) % n));
    AddTriangle(a, b, b + 1);
    AddTriangle(a, b + 1, a + 1);
  }
}

void Painter::Shadow(std::span<const glm::vec2> outline, SDL_Color color, float blur) {
  if (outline.size() < 3 || color.a == 0) return;
  // Inset by half the blur so the shadow's mid-tone sits on the outline.
  const float sign = OutwardSign(outline);
  const std::size_t n = outline.size();
  const int first = VertexCount();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 offset =
        CornerOffset(outline[(i + n - 1) % n], outline[i], outline[(i + 1) % n], blur * 0.5f, sign);
    AddVertex(outline[i] - offset, color);
  }
  for (int i = 1; i + 1 < static_cast<int>(n); ++i) AddTriangle(first, first + i, first + i + 1);
  scratch_.clear();
  for (int i = 0; i < static_cast<int>(n); ++i) scratch_.push_back(first + i);
  // The fade starts at the inset edge and runs the full blur: with a blur of 8, from 4 pixels
  // inside a straight edge to 4 outside, at half alpha on the edge itself.
  Fringe(scratch_, blur, sign);
}

}  // namespace platform
