/*
 * Keeps one process-wide shared pointer that an Installation swaps on construction and puts back
 * on destruction, so nested installations must end in the reverse order of their creation.
 */
#include "engine/render/scene_capture.hpp"

#include <utility>

namespace engine {
namespace {

// The main thread installs and uses it.
std::shared_ptr<SceneCapture>& Installed() {
  static std::shared_ptr<SceneCapture> capture;
  return capture;
}

}  // namespace

SceneCapture* SceneCapture::Current() noexcept { return Installed().get(); }

SceneCapture::Installation::Installation(std::shared_ptr<SceneCapture> capture)
    : previous_(std::exchange(Installed(), std::move(capture))) {}

SceneCapture::Installation::~Installation() { Installed() = std::move(previous_); }

}  // namespace engine
