#pragma once

#include <SDL.h>

#include <span>
#include <vector>

namespace platform {

// Fills untextured triangles on a software renderer's target, blended or not as the renderer's blend mode
// says, with the pixels SDL_RenderGeometry gives: without the temporary surface SDL makes, clears, blends
// and frees for every blended triangle, nor its test of every pixel of a triangle's box (most of a frame
// drawn whole). Nearby triangles share one box of the target: it is read into a texture of ours, every
// triangle is drawn into it in order, and it is copied back. Pairs of triangles that SDL takes for a
// rectangle are left to SDL, which fills them as one.
//
// A renderer drawing on a memory surface (no target texture, no window) must draw 32-bit pixels with alpha
// in the top byte, as the offscreen targets' RGBA32 does.
class TriangleBlender {
 public:
  TriangleBlender() = default;
  TriangleBlender(const TriangleBlender&) = delete;
  TriangleBlender& operator=(const TriangleBlender&) = delete;
  ~TriangleBlender() { Release(); }

  // Draws the triangles when the renderer draws on the CPU, with no blending or alpha blending, into a
  // target this can read, unscaled and with its viewport at the origin; false (nothing drawn) leaves them
  // to SDL.
  bool Draw(SDL_Renderer* renderer, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  // Frees the texture of the renderer last drawn on; call before that renderer is destroyed.
  void Release() noexcept;

  // A triangle on the target's pixel grid, as SDL's rasteriser takes it.
  struct Triangle {
    SDL_Point corner[3];  // in half pixels
    SDL_Color color[3];
    SDL_Rect box;          // the pixels it may cover, inside the clip
    SDL_Vertex source[3];  // as given, for SDL to draw should our box fail
  };

 private:
  bool Ready(SDL_Renderer* renderer);
  // Draws the pending triangles, all inside `box`.
  void DrawPending(const SDL_Rect& box);
  bool Reserve(int width, int height);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* scratch_ = nullptr;
  int scratchWidth_ = 0;
  int scratchHeight_ = 0;
  SDL_Rect clip_{};
  bool blended_ = true;
  std::vector<Triangle> pending_;
};

}  // namespace platform
