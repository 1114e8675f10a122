#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/component.hpp"

namespace pinlock {

// A studio switch: set `capture` and the next frame writes what the main camera sees, with a
// transparent background, to "Screenshots/capture_{time}.png" in the data folder (the folder made when
// missing). Two captures in one millisecond share a name: the later replaces the earlier.
class TriggerCapture final : public engine::Component {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  bool capture = false;
  bool UseSimple = false;  // one render instead of two: quicker, darker soft edges
  Clock m_clock = [] { return std::chrono::system_clock::now(); };

  // "Screenshots/capture_2026-12-23_17-05-09-042.png": local time to the millisecond.
  [[nodiscard]] static std::string FileName(std::chrono::system_clock::time_point when);
  // The file the last capture went to; empty before the first or after a failed one.
  [[nodiscard]] const std::filesystem::path& lastFile() const noexcept { return lastFile_; }

 protected:
  void Update() override;

 private:
  std::filesystem::path lastFile_;
};

}  // namespace pinlock
