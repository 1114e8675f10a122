#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/color.hpp"

namespace engine {

class Camera;
class World;

// RGBA pixels, 8 bits a channel, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  RgbaImage() = default;
  RgbaImage(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {}
  [[nodiscard]] std::uint8_t* At(int x, int y) noexcept {
    return rgba.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
  [[nodiscard]] const std::uint8_t* At(int x, int y) const noexcept {
    return rgba.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
};

// Renders what a camera sees into memory, apart from the frame on screen: the scene's meshes and
// particles only (no sky, vignette or interface), on a clear of one colour. The platform installs one;
// the studio tools use it.
class SceneCapture {
 public:
  virtual ~SceneCapture() = default;
  // Throws std::runtime_error when it cannot render.
  [[nodiscard]] virtual RgbaImage Render(const World& world, const Camera& camera, Color clear, glm::ivec2 size) = 0;
  // Replaces any file at `path`; throws std::runtime_error with the reason when it cannot write.
  virtual void WritePng(const RgbaImage& image, const std::filesystem::path& path) = 0;

  // The installed capture, or nullptr (a run without a renderer).
  [[nodiscard]] static SceneCapture* Current() noexcept;
  // Installs `capture` until the returned handle dies; the one before comes back then.
  class Installation {
   public:
    explicit Installation(std::shared_ptr<SceneCapture> capture);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

   private:
    std::shared_ptr<SceneCapture> previous_;
  };
};

}  // namespace engine
