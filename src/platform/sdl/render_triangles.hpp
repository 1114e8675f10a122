#pragma once

#include <SDL.h>

#include <span>

namespace platform {

class TriangleBlender;

// Draws triangles with SDL_RenderGeometry in the renderer's current blend mode. `opaque` says the caller
// set no blending (software renderers only): then a batch that is one colour over a rectangle with
// whole-pixel corners is filled as that rectangle, the same pixels many times faster (SDL's software
// rasteriser tests every pixel of a triangle on its own; a full-screen backdrop at 1440 x 2560 took 30 ms).
// Other untextured triangles go through `blender` where it can take them (the same pixels again).
void RenderTriangles(SDL_Renderer* renderer, SDL_Texture* texture, bool opaque, std::span<const SDL_Vertex> vertices,
                     std::span<const int> indices, TriangleBlender* blender = nullptr);

}  // namespace platform
