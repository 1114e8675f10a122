#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "engine/color.hpp"

struct SDL_Renderer;

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace platform {

// Draws the world onto the canvas, back to front:
//  1. the live camera's background, a soft vertical gradient made from its backgroundColor;
//  2. what the camera sees: every active MeshRenderer (shaded, in perspective, nearer objects over farther
//     ones) with its symbol, and the particles of every particle system, as small tumbling flakes;
//  3. the vignette of the first active PostEffect (its colour's red, green and blue, at vignetteIntensity);
//  4. every active Canvas in sortingOrder: images, then texts, in the order of the UI tree.
// Textures (sprites, text, background) are made once and kept; a steady frame allocates nothing.
class SceneRenderer {
 public:
  // Sprites come from <dataFolder>/sprites; fonts from <dataFolder>/fonts, else the system's DejaVu fonts.
  explicit SceneRenderer(std::filesystem::path dataFolder = {});
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Draws on the renderer's current target, on which the canvas (kCanvasSize in canvas pixels) fills
  // `pixels`: a target larger than the canvas is drawn at its own resolution, not stretched.
  void Draw(const engine::World& world, SDL_Renderer* renderer, glm::ivec2 pixels);
  // Only what `camera` sees (meshes and particles, no sky, vignette or canvas) on a clear of `clear`, fitted
  // to `pixels` whatever their shape.
  void DrawCapture(const engine::World& world, const engine::Camera& camera, SDL_Renderer* renderer, glm::ivec2 pixels,
                   const engine::Color& clear);
  // Frees every texture (before the SDL renderer goes, or after it lost them).
  void ReleaseTextures();
  // Promises that between two Draws nothing else draws on or clears the target: a software renderer then
  // draws again only where the picture changed. Off by default.
  void SetTargetKeepsFrames(bool keeps);

  struct Stats {
    int meshes = 0;     // drawn in the last frame
    int triangles = 0;  // of meshes and particles, in the last frame
    int particles = 0;
    std::size_t textTextures = 0;
    std::int64_t textLayoutsBuilt = 0;  // since the start
    int textsOverflowing = 0;           // in the last frame: too long for their rectangle even shrunk
    float smallestTextSize = 0.0f;      // in the last frame, as drawn, in canvas pixels (0: no text)
    std::string_view smallestText;      // that text, valid until the next frame
    bool onlyChanges = false;           // the last frame was drawn only where it changed (SetTargetKeepsFrames)
    bool unchanged = false;             // the last frame drew nothing: the target holds the frame before
    std::int64_t layersMade = 0;        // since the start: kept layers drawn anew, every kept mesh again
  };
  [[nodiscard]] Stats stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
