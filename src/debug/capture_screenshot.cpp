/*
 * Renders a camera's view offscreen and writes it as a PNG with transparency. The thorough way
 * renders twice and passes both images through RecoverAlpha; the simple way writes a single render
 * as it comes. Both need a current SceneCapture and stop with an exception before rendering when
 * there is none.
 */
#include "debug/capture_screenshot.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace pinlock {
namespace {

engine::SceneCapture& RequireCapture() {
  engine::SceneCapture* capture = engine::SceneCapture::Current();
  if (capture == nullptr) throw std::runtime_error("no renderer to capture with in this run");
  return *capture;
}

const engine::World& WorldOf(const engine::Camera& camera) { return camera.gameObject().scene().world(); }

void Write(engine::SceneCapture& capture, const engine::RgbaImage& image, const std::filesystem::path& path) {
  // A bare file name has no parent path, so there is no folder to make.
  if (path.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) throw std::runtime_error("cannot make " + path.parent_path().string() + ": " + error.message());
  }
  capture.WritePng(image, path);
}

}  // namespace

engine::RgbaImage CaptureScreenshot::RecoverAlpha(const engine::RgbaImage& onBlack, const engine::RgbaImage& onWhite) {
  // The loop reads both images at the same coordinates, so their sizes must match.
  if (onBlack.width != onWhite.width || onBlack.height != onWhite.height) {
    throw std::invalid_argument("the renders on black and on white differ in size");
  }
  engine::RgbaImage result(onBlack.width, onBlack.height);
  for (int y = onBlack.height - 1; y >= 0; --y) {
    for (int x = 0; x < onBlack.width; ++x) {
      const std::uint8_t* b = onBlack.At(x, y);
      const std::uint8_t* w = onWhite.At(x, y);
      std::uint8_t* out = result.At(x, y);
      // In bytes: alpha = (black − white + 255) / 255; a render noisier than exact stays within 0..1.
      const int alpha = std::clamp(static_cast<int>(b[0]) - static_cast<int>(w[0]) + 255, 0, 255);
      // Black 0 against white 255 gives alpha 0: pure background, which also must not reach the
      // division below.
      if (alpha == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        continue;
      }
      for (int c = 0; c < 3; ++c) {
        // Adding half of alpha rounds to the nearest value. With 100 on black and 227 on white in
        // red, alpha is 128 and the red becomes (25500 + 64) / 128 = 199. The cap catches noisy
        // pixels whose colour exceeds their alpha.
        out[c] = static_cast<std::uint8_t>(std::min(255, (static_cast<int>(b[c]) * 255 + alpha / 2) / alpha));
      }
      out[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return result;
}

void CaptureScreenshot::CaptureTransparentScreenshot(const engine::Camera& camera, int width, int height,
                                                     const std::filesystem::path& path) {
  engine::SceneCapture& capture = RequireCapture();
  const glm::ivec2 size(width, height);
  // Both renders must show the same scene at the same size, since any other difference between
  // them would be read as opacity.
  const engine::RgbaImage onBlack = capture.Render(WorldOf(camera), camera, {0.0f, 0.0f, 0.0f, 1.0f}, size);
  const engine::RgbaImage onWhite = capture.Render(WorldOf(camera), camera, {1.0f, 1.0f, 1.0f, 1.0f}, size);
  Write(capture, RecoverAlpha(onBlack, onWhite), path);
}

void CaptureScreenshot::SimpleCaptureTransparentScreenshot(const engine::Camera& camera, int width, int height,
                                                           const std::filesystem::path& path) {
  engine::SceneCapture& capture = RequireCapture();
  Write(capture, capture.Render(WorldOf(camera), camera, {0.0f, 0.0f, 0.0f, 0.0f}, {width, height}), path);
}

}  // namespace pinlock
