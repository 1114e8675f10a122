#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.hpp"

namespace engine {

// Plays named clips when their trigger is set. A clip is a duration and a function of its
// normalised time (0 to 1) that poses the object; the last pose stays when it ends.
class Animator : public Component {
 public:
  using Pose = std::function<void(float t)>;

  void AddClip(const std::string& trigger, float duration, Pose pose);
  // Starts the clip of that trigger at once (replacing the one playing); an unknown trigger is only recorded.
  void SetTrigger(const std::string& trigger);

  [[nodiscard]] const std::string& currentClip() const noexcept { return current_; }
  [[nodiscard]] bool IsPlaying() const noexcept { return playing_; }
  // The latest kKeptTriggers triggers set, oldest first (for tests and tools); a long session stays flat in memory.
  [[nodiscard]] const std::vector<std::string>& triggers() const noexcept { return triggers_; }

  static constexpr std::size_t kKeptTriggers = 64;

 protected:
  void Update() override;

 private:
  struct Clip {
    float duration;
    Pose pose;
  };
  std::map<std::string, Clip> clips_;
  std::vector<std::string> triggers_;
  std::string current_;
  float elapsed_ = 0.0f;
  bool playing_ = false;
};

}  // namespace engine
