#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/color.hpp"
#include "platform/sdl/draw_tape.hpp"
#include "platform/sdl/triangle_blender.hpp"

namespace platform {

// Colour with alpha as the renderer takes it.
[[nodiscard]] SDL_Color ToSdl(const engine::Color& color, float alphaFactor = 1.0f) noexcept;

// Batches triangles for SDL_RenderGeometry and draws shapes with soft one-pixel edges: each outline gets a
// thin fringe that fades to transparent, so shapes look smooth even where the rasteriser has no
// anti-aliasing of its own. Buffers keep their capacity, so a steady frame does not allocate.
class Painter {
 public:
  // Width of the soft edge in target pixels.
  float fringe = 1.0f;

  // Triangles are drawn blended until SetOpaque says otherwise.
  void Begin(SDL_Renderer* renderer);
  // Draws what is queued (with `texture`, when the queued triangles carry texture coordinates).
  void Flush(SDL_Texture* texture = nullptr);
  // Whether the triangles queued from now on are all opaque. A software rasteriser draws them unblended:
  // the same pixels, without the intermediate surface it blends every triangle through. Vertices already
  // queued stay usable across the switch. A GPU blends for free: there nothing changes.
  void SetOpaque(bool opaque);
  [[nodiscard]] bool Empty() const noexcept { return indices_.empty(); }
  // Whether the renderer rasterises on the CPU. Known after Begin.
  [[nodiscard]] bool Software() const noexcept { return software_; }
  // While a tape is given, what would be drawn goes on it instead, in order; nullptr draws again. Call with
  // nothing queued.
  void Record(DrawTape* tape) noexcept { tape_ = tape; }
  [[nodiscard]] DrawTape* recording() const noexcept { return tape_; }
  [[nodiscard]] bool opaque() const noexcept { return opaque_; }
  // Draws (or tapes) the untextured triangles queued so far, so what comes next starts a batch of its own.
  void Settle() { DrawQueuedTriangles(); }
  // A texture copied onto the target with `tint` as its colour and alpha mod, in order with the triangles
  // already drawn (not with those still queued).
  void Copy(SDL_Texture* texture, SDL_Color tint, const SDL_Rect* source, const SDL_FRect& destination);

  int AddVertex(glm::vec2 position, SDL_Color color, glm::vec2 uv = {0.0f, 0.0f});
  void AddTriangle(int a, int b, int c);
  [[nodiscard]] int VertexCount() const noexcept { return static_cast<int>(vertices_.size()); }
  [[nodiscard]] SDL_Vertex& Vertex(int index) { return vertices_[static_cast<std::size_t>(index)]; }

  // A convex polygon (either winding), filled as a fan, with a soft edge unless `soft` is false.
  void FillConvex(std::span<const glm::vec2> outline, SDL_Color color, bool soft = true);
  // A soft edge along a closed outline of vertices already added: it fades from each vertex's colour to
  // transparent, `width` pixels outwards. `awaySign` +1 or -1 picks the side the fringe grows on (see
  // OutwardSign).
  void Fringe(std::span<const int> outline, float width, float awaySign);
  // +1 when the normal (e.y, -e.x) of the outline's edges points out of the enclosed area, else -1.
  [[nodiscard]] static float OutwardSign(std::span<const glm::vec2> outline) noexcept;
  [[nodiscard]] static float SignedArea(std::span<const glm::vec2> outline) noexcept;

  // A solid band along a closed convex outline, from `inner` to `outer` pixels outwards (`awaySign` as
  // for Fringe).
  void Band(std::span<const glm::vec2> outline, float inner, float outer, SDL_Color color, float awaySign);

  // Soft shadow: the convex outline filled with `color`, blurred out over `blur` pixels.
  void Shadow(std::span<const glm::vec2> outline, SDL_Color color, float blur);

  // What blends the untextured triangles on a software renderer (taped ones too, when played).
  [[nodiscard]] TriangleBlender* blender() noexcept { return &blender_; }
  // Frees what the painter made on its renderer; call before that renderer is destroyed.
  void Release() noexcept { blender_.Release(); }

 private:
  void DrawQueuedTriangles();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Renderer* checked_ = nullptr;  // the renderer `software_` was found for
  bool software_ = false;
  bool opaque_ = false;
  DrawTape* tape_ = nullptr;
  TriangleBlender blender_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<int> scratch_;
};

}  // namespace platform
