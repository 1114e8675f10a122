/*
 * Records draws as commands over shared vertex and index arrays, so that they can be compared,
 * cut, joined and replayed later. Each command holds offsets into those arrays, and its indices
 * count from its own first vertex. Moving a command to another tape therefore changes only its two
 * offsets, as CopyTail and Append do. Textures are kept as plain pointers, so they must still
 * exist when Play runs.
 */
#include "platform/sdl/draw_tape.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/sdl/render_triangles.hpp"

namespace platform {
namespace {

// Boxes are half open: one that ends at x 10 does not overlap one that starts there.
bool Overlap(glm::ivec4 a, glm::ivec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

bool Inside(glm::ivec4 inner, glm::ivec4 outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.z <= outer.z && inner.w <= outer.w;
}

// Rounded out, with a pixel to spare for the rasteriser's own rounding.
glm::ivec4 Around(float x0, float y0, float x1, float y1) {
  // Converting a float beyond int's range is undefined, so it is clamped first. A span from 10.2
  // to 19.5 becomes 9 to 21.
  auto clamp = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
  return {clamp(std::floor(x0)) - 1, clamp(std::floor(y0)) - 1, clamp(std::ceil(x1)) + 1, clamp(std::ceil(y1)) + 1};
}

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Compares bits, so 0.0 and -0.0 count as different.
bool SameFRect(const SDL_FRect& a, const SDL_FRect& b) { return std::memcmp(&a, &b, sizeof(SDL_FRect)) == 0; }

}  // namespace

void DrawTape::Clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawTape::AddTriangles(SDL_Texture* texture, bool opaque, std::span<const SDL_Vertex> vertices,
                            std::span<const int> indices) {
  // Without an index there would be no lowest and highest vertex to measure from.
  if (indices.empty()) return;
  // Only the vertices the triangles use, numbered from the first of them.
  int lowest = INT_MAX;
  int highest = -1;
  for (const int i : indices) {
    lowest = std::min(lowest, i);
    highest = std::max(highest, i);
  }
  Command c;
  c.texture = texture;
  c.opaque = opaque;
  if (texture != nullptr) {
    // The tint belongs to the texture and may change before playback, so its present value is kept
    // with the command.
    SDL_GetTextureColorMod(texture, &c.tint.r, &c.tint.g, &c.tint.b);
    SDL_GetTextureAlphaMod(texture, &c.tint.a);
  }
  c.firstVertex = static_cast<int>(vertices_.size());
  // The whole range is copied, gaps included: indices 4, 5, 7 keep four vertices and are stored as
  // 0, 1, 3.
  c.vertexCount = highest - lowest + 1;
  c.firstIndex = static_cast<int>(indices_.size());
  c.indexCount = static_cast<int>(indices.size());
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = lowest; i <= highest; ++i) {
    const SDL_Vertex& v = vertices[static_cast<std::size_t>(i)];
    vertices_.push_back(v);
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  for (const int i : indices) indices_.push_back(i - lowest);
  c.bounds = Around(x0, y0, x1, y1);
  commands_.push_back(c);
}

void DrawTape::AddCopy(SDL_Texture* texture, SDL_Color tint, const SDL_Rect* source, const SDL_FRect& destination) {
  Command c;
  c.texture = texture;
  c.copy = true;
  c.tint = tint;
  c.hasSource = source != nullptr;
  if (source != nullptr) c.source = *source;
  c.destination = destination;
  c.bounds = Around(destination.x, destination.y, destination.x + destination.w, destination.y + destination.h);
  commands_.push_back(c);
}

void DrawTape::CopyTail(const DrawTape& from, std::size_t firstCommand) {
  Clear();
  // A start past the end gives an empty tape. The source must be a different tape, because this
  // one has just been cleared.
  const auto tail = from.commands_.begin() + static_cast<std::ptrdiff_t>(std::min(firstCommand, from.commands_.size()));
  // Copies use no vertices: the tail's vertices start with its first triangles'.
  const auto triangles = std::find_if(tail, from.commands_.end(), [](const Command& c) { return !c.copy; });
  const int vertexBase = triangles != from.commands_.end() ? triangles->firstVertex : 0;
  const int indexBase = triangles != from.commands_.end() ? triangles->firstIndex : 0;
  commands_.assign(tail, from.commands_.end());
  if (triangles == from.commands_.end()) return;
  vertices_.assign(from.vertices_.begin() + vertexBase, from.vertices_.end());
  indices_.assign(from.indices_.begin() + indexBase, from.indices_.end());
  // If the tail's first triangles began at vertex 40, that offset becomes 0 and a later 46 becomes
  // 6.
  for (Command& c : commands_) {
    if (c.copy) continue;
    c.firstVertex -= vertexBase;
    c.firstIndex -= indexBase;
  }
}

// The other tape's offsets are shifted by the sizes this one had before the call, so both are read
// before anything is added. It must not be this tape, whose commands grow during the loop.
void DrawTape::Append(const DrawTape& other) {
  const int vertexBase = static_cast<int>(vertices_.size());
  const int indexBase = static_cast<int>(indices_.size());
  for (Command c : other.commands_) {
    if (!c.copy) {
      c.firstVertex += vertexBase;
      c.firstIndex += indexBase;
    }
    commands_.push_back(c);
  }
  vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
  indices_.insert(indices_.end(), other.indices_.begin(), other.indices_.end());
}

// Equal sizes are checked first, which also makes the byte comparisons at the end stay within both
// arrays. Bounds are left out because they follow from the vertices or the destination.
bool DrawTape::SameAs(const DrawTape& other) const {
  if (commands_.size() != other.commands_.size() || vertices_.size() != other.vertices_.size() ||
      indices_.size() != other.indices_.size()) {
    return false;
  }
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& a = commands_[i];
    const Command& b = other.commands_[i];
    if (a.texture != b.texture || a.copy != b.copy || a.opaque != b.opaque || a.hasSource != b.hasSource ||
        !SameColor(a.tint, b.tint) || !SameRect(a.source, b.source) || !SameFRect(a.destination, b.destination) ||
        a.firstVertex != b.firstVertex || a.vertexCount != b.vertexCount || a.firstIndex != b.firstIndex ||
        a.indexCount != b.indexCount) {
      return false;
    }
  }
  return std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(SDL_Vertex)) == 0 &&
         std::memcmp(indices_.data(), other.indices_.data(), indices_.size() * sizeof(int)) == 0;
}

// Textured commands wholly inside the clip are not cut, and those wholly outside are not drawn, so
// only one that crosses its edge gives false. The spare pixel in the bounds makes a near miss
// count as crossing.
bool DrawTape::ClipsExactly(glm::ivec4 clip) const {
  return std::none_of(commands_.begin(), commands_.end(), [clip](const Command& c) {
    return c.texture != nullptr && Overlap(c.bounds, clip) && !Inside(c.bounds, clip);
  });
}

void DrawTape::Play(SDL_Renderer* renderer, const glm::ivec4* clip, TriangleBlender* blender) const {
  for (const Command& c : commands_) {
    if (clip != nullptr && !Overlap(c.bounds, *clip)) continue;
    if (c.texture != nullptr) {
      // Commands can share a texture with different tints, so the tint is set before each draw;
      // the last one stays on the texture.
      SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
      SDL_SetTextureAlphaMod(c.texture, c.tint.a);
    }
    if (c.copy) {
      SDL_RenderCopyF(renderer, c.texture, c.hasSource ? &c.source : nullptr, &c.destination);
      continue;
    }
    SDL_SetRenderDrawBlendMode(renderer, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The stored indices are relative to the command, so they must be paired with just its slice
    // of the vertices.
    const auto vertices =
        std::span(vertices_).subspan(static_cast<std::size_t>(c.firstVertex), static_cast<std::size_t>(c.vertexCount));
    const auto indices =
        std::span(indices_).subspan(static_cast<std::size_t>(c.firstIndex), static_cast<std::size_t>(c.indexCount));
    RenderTriangles(renderer, c.texture, c.opaque, vertices, indices, blender);
  }
  // An opaque command may have turned blending off; whatever mode was set before the call, the
  // renderer is left blending.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace platform
