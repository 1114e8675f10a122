#pragma once

#include "engine/component.hpp"

namespace pinlock {

// An extra pop of a marker next to an indicator, for ad captures only: it grows in, waits and
// shrinks away. Run() is bound to an indicator's event in the scene.
class IndicatorOnAdd final : public engine::Component {
 public:
  static constexpr float kTweenSeconds = 1.0f;

  engine::Transform* m_target = nullptr;
  float m_delayShow = 0.0f;
  float m_delayHide = 0.0f;
  float m_scaleEnd = 0.34f;

  // Does nothing unless the game is in ad mode.
  void Run();
  // The pop itself: m_target on at scale 0, up to m_scaleEnd after m_delayShow, back to 0 after m_delayHide.
  void Pop();
};

}  // namespace pinlock
