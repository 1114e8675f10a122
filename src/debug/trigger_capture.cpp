/*
 * Polls a flag every frame and, once it is set, renders the first enabled camera's view to a
 * time-stamped file. The flag is cleared before anything can fail, so one request makes one
 * attempt. The outcome is read from lastFile_, which stays empty unless that attempt succeeded.
 */
#include "debug/trigger_capture.hpp"

#include <fmt/format.h>

#include <ctime>

#include "debug/capture_screenshot.hpp"
#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/world.hpp"
#include "persistence/data_folder.hpp"

namespace pinlock {
namespace {

// The camera the game is seen through: the first one that is on.
const engine::Camera* MainCamera() {
  std::vector<engine::Camera*> cameras;
  engine::World::Current().FindObjectsOfType(cameras);
  for (const engine::Camera* camera : cameras) {
    if (camera->isActiveAndEnabled()) return camera;
  }
  return nullptr;
}

}  // namespace

std::string TriggerCapture::FileName(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Calendar fields stop at whole seconds, so the fraction comes from the same instant: 1234567 ms
  // since the epoch leaves 567.
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
  // The stamp takes 19 characters and a terminator.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  // Before 1970 the remainder is negative: -958 becomes 42, printed as 042.
  return fmt::format("Screenshots/capture_{0}.png",
                     fmt::format("{}-{:03}", stamp, millis < 0 ? millis + 1000 : millis));
}

void TriggerCapture::Update() {
  if (!capture) return;
  capture = false;
  lastFile_.clear();
  const engine::Camera* camera = MainCamera();
  if (camera == nullptr) {
    engine::Log::Error("capture not taken: no camera is on");
    return;
  }
  try {
    const std::filesystem::path file = DataFolder::Ensure() / FileName(m_clock());
    const glm::ivec2 screen(engine::kReferenceResolution);
    if (UseSimple) {
      CaptureScreenshot::SimpleCaptureTransparentScreenshot(*camera, screen.x, screen.y, file);
    } else {
      CaptureScreenshot::CaptureTransparentScreenshot(*camera, screen.x, screen.y, file);
    }
    // Reached only once the capture call has returned without throwing.
    lastFile_ = file;
    engine::Log::Info("capture written to " + file.string());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("capture not written: ") + e.what());
  }
}

}  // namespace pinlock
