#pragma once

#include "engine/component.hpp"

namespace pinlock {

// Lets a play script touch "pin k": the trigger at place k of the offered row (0 the first), touched
// where the camera shows it, so a scripted touch takes the same path as a finger.
class OfferedPinTargets final : public engine::Component {
 public:
  static constexpr const char* kTarget = "pin";

 protected:
  void Start() override;
};

}  // namespace pinlock
