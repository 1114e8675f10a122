#pragma once

#include "engine/component.hpp"

namespace pinlock {

// Lets a play script touch "pin k": the trigger at place k of the offered row (0 the first), and
// "cell k": cell k of the line being filled, both touched where the camera shows them, so a scripted
// touch takes the same path as a finger.
class OfferedPinTargets final : public engine::Component {
 public:
  static constexpr const char* kTarget = "pin";
  static constexpr const char* kCellTarget = "cell";

 protected:
  void Start() override;
};

}  // namespace pinlock
