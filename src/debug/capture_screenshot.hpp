#pragma once

#include <filesystem>

#include "engine/render/scene_capture.hpp"

namespace engine {
class Camera;
}

namespace pinlock {

// Pictures of what a camera sees with a transparent background, for the shop and store listings.
// Both write a PNG at `path` (its folder made when missing, a file there replaced) and throw
// std::runtime_error with the reason when there is no renderer or the file cannot be written.
struct CaptureScreenshot {
  // Two renders, on black and on white: where they differ the background showed through, which gives
  // each pixel's opacity, and the colour on black divided by it gives the colour itself. Soft edges
  // and see-through parts keep their true colours.
  static void CaptureTransparentScreenshot(const engine::Camera& camera, int width, int height,
                                           const std::filesystem::path& path);
  // One render on a transparent clear: quicker, but partly covered pixels come out darkened.
  static void SimpleCaptureTransparentScreenshot(const engine::Camera& camera, int width, int height,
                                                 const std::filesystem::path& path);

  // Opacity from the red channels (black − white + 1), colour from the render on black divided by it;
  // transparent black where nothing was drawn. The two images have one size.
  [[nodiscard]] static engine::RgbaImage RecoverAlpha(const engine::RgbaImage& onBlack,
                                                      const engine::RgbaImage& onWhite);
};

}  // namespace pinlock
