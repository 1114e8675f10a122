#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

#include "platform/sdl/painter.hpp"
#include "platform/sdl/scene_renderer_meshes.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "platform/sdl/text_renderer.hpp"

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class World;
}  // namespace engine

namespace platform {

// The interface: every active Canvas in sortingOrder, its images and texts in the order of the UI tree,
// faded by the CanvasGroups above them, and the model views in it drawn by the mesh pass. Sprites and
// text textures are made once and kept.
class CanvasPass {
 public:
  // Sprites come from <dataFolder>/sprites; fonts from <dataFolder>/fonts, else the system's DejaVu fonts.
  CanvasPass(const std::filesystem::path& dataFolder, Painter& painter, MeshPass& meshes);

  // At the start of a frame, before anything is queued on the painter.
  void BeginFrame(SDL_Renderer* renderer, glm::vec2 pixels);
  // Finds this frame's canvases and the last of them that holds an opaque plain image over the whole target
  // (the loading screen's backdrop): that one hides the world and every canvas before it. After BeginFrame.
  // `behind` is what the world leaves under the interface, the surface of texts that sit on no image.
  void Prepare(const engine::World& world, engine::Color behind);
  // Whether what Prepare found hides everything drawn before the interface.
  [[nodiscard]] bool HidesWorld() const noexcept { return hidesWorld_; }
  // The canvases Prepare found, from the one that hides the rest, if any, on.
  void Draw();
  void Release();

  [[nodiscard]] std::size_t TextTextures() const noexcept { return text_.TextureCount(); }
  [[nodiscard]] std::int64_t TextLayoutsBuilt() const noexcept { return text_.LayoutsBuilt(); }
  // Texts drawn this frame that still overflow their box at the smallest size.
  [[nodiscard]] int TextsOverflowing() const noexcept { return text_.Overflowing(); }
  [[nodiscard]] float SmallestTextSize() const noexcept { return text_.SmallestSize(); }
  [[nodiscard]] std::string_view SmallestText() const noexcept { return text_.SmallestText(); }
  // Text and sprite textures made since the start.
  [[nodiscard]] std::int64_t TexturesMade() const noexcept { return text_.TexturesMade() + sprites_.TexturesMade(); }

 private:
  [[nodiscard]] bool HidesTarget(const engine::GameObject& object, glm::vec2 unit, float alpha) const;
  // `surface` is the colour drawn under the node, which high contrast picks its texts' colour against.
  void DrawNode(const engine::GameObject& object, glm::vec2 unit, float alpha, engine::Color surface);
  void DrawImage(const engine::Image& image, engine::Color colour, const engine::RectTransform& rect, glm::vec2 unit,
                 float alpha);
  void DrawSprite(const engine::Image& image, const SpriteCache::Sprite& sprite, glm::vec4 r, float fill, float alpha);

  Painter& painter_;
  MeshPass& meshes_;
  SDL_Renderer* renderer_ = nullptr;
  glm::vec2 pixels_{0.0f};
  TextRenderer text_;
  SpriteCache sprites_;
  std::vector<engine::Canvas*> canvases_;
  std::size_t firstShown_ = 0;
  bool hidesWorld_ = false;
  bool highContrast_ = false;
  engine::Color behind_;
  std::vector<glm::vec2> outline_;
  std::vector<glm::vec2> clipScratch_;
};

}  // namespace platform
