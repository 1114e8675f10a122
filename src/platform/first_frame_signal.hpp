#pragma once

#include <optional>

namespace platform {

// How long this process has been running, counted from when the system started it, so loading the
// program and its libraries counts too. Empty where the system does not say.
[[nodiscard]] std::optional<double> SecondsSinceProcessStart();

// Logs one line, "first frame on screen: N ms after process start", the first time a run loop has shown a
// whole frame: presented in a window, or drawn in full offscreen. Programs that time the start-up wait for it.
class FirstFrameSignal {
 public:
  static constexpr const char* kLine = "first frame on screen";

  void Shown();

 private:
  bool said_ = false;
};

}  // namespace platform
