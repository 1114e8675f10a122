#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/scene_capture.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class SceneRenderer;

// Studio captures on a memory surface with SDL's software renderer, drawn at twice the asked size and
// averaged down, so edges come out smooth and their partial cover shows as partial opacity.
class OffscreenCapture final : public engine::SceneCapture {
 public:
  // `dataFolder` as for SceneRenderer.
  explicit OffscreenCapture(std::filesystem::path dataFolder = {});
  ~OffscreenCapture() override;
  OffscreenCapture(const OffscreenCapture&) = delete;
  OffscreenCapture& operator=(const OffscreenCapture&) = delete;

  [[nodiscard]] engine::RgbaImage Render(const engine::World& world, const engine::Camera& camera, engine::Color clear,
                                         glm::ivec2 size) override;
  void WritePng(const engine::RgbaImage& image, const std::filesystem::path& path) override;

 private:
  void Prepare(glm::ivec2 drawn);
  void Free() noexcept;

  static constexpr int kSupersample = 2;
  std::unique_ptr<SceneRenderer> renderer_;
  glm::ivec2 size_{0};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

}  // namespace platform
