#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/scene_singleton.hpp"

namespace pinlock {

class Pin;

// Starts pin hops: placed pins fly to the cell the next placement fills (kept up to date by
// PinTargetController), carried pins to the cell they are carried into.
class PinAnimationController final : public engine::SceneSingleton<PinAnimationController> {
 public:
  glm::vec3 m_endPos{0.0f};

  static void SetEndPos(glm::vec3 pos);
  [[nodiscard]] static glm::vec3 EndPos();
  // The pin hops from `start` to the current end position, the cell `landingCell` of its line.
  static void Run(glm::vec3 start, Pin& pin, int landingCell);
  // A free pin of the kind hops from `start` to `end`; false (logged by the pool) when there is none.
  static bool Run(glm::vec3 start, glm::vec3 end, std::int32_t pinId);
};

}  // namespace pinlock
