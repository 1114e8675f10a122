#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace platform {

class TriangleBlender;

// What a pass would draw, kept in order instead of drawn: triangles (with their blend and texture) and
// tinted texture copies. A frame whose tape matches the last one's draws the same pixels, so it can be
// played back only where the picture under it changed.
class DrawTape {
 public:
  void Clear();
  void AddTriangles(SDL_Texture* texture, bool opaque, std::span<const SDL_Vertex> vertices,
                    std::span<const int> indices);
  void AddCopy(SDL_Texture* texture, SDL_Color tint, const SDL_Rect* source, const SDL_FRect& destination);

  [[nodiscard]] std::size_t CommandCount() const noexcept { return commands_.size(); }
  // Becomes a copy of `from`'s commands from `firstCommand` on.
  void CopyTail(const DrawTape& from, std::size_t firstCommand);
  // Adds `other`'s commands after its own.
  void Append(const DrawTape& other);

  // The same commands, with the same vertices and textures.
  [[nodiscard]] bool SameAs(const DrawTape& other) const;
  // Whether drawing it with SDL's clip set to `clip` (x0, y0, x1, y1) gives the very pixels drawing it whole
  // gives inside `clip`. Plain triangles clip exactly; a texture cut by the clip may be resampled.
  [[nodiscard]] bool ClipsExactly(glm::ivec4 clip) const;
  // Draws it; with `clip`, only the commands that reach into it (the caller sets SDL's clip). Blended
  // triangles go through `blender` where it takes them.
  void Play(SDL_Renderer* renderer, const glm::ivec4* clip, TriangleBlender* blender = nullptr) const;

 private:
  struct Command {
    SDL_Texture* texture = nullptr;
    bool copy = false;
    bool opaque = false;
    bool hasSource = false;
    SDL_Color tint{255, 255, 255, 255};
    SDL_Rect source{0, 0, 0, 0};
    SDL_FRect destination{0.0f, 0.0f, 0.0f, 0.0f};
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
    glm::ivec4 bounds{0};  // pixels it may touch, x0, y0, x1, y1
  };

  std::vector<Command> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace platform
