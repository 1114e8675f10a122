#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/component.hpp"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace pinlock {

class PinTrigger;

// A pointing finger on the interface canvas that stands over the offered pin of one kind, wherever
// the camera shows it, and taps towards it so the eye is drawn there. The finger's rectangle is
// anchored at the canvas's top-left corner with its pivot on the fingertip.
class TutoFinger final : public engine::Component {
 public:
  static constexpr float kTapSeconds = 0.9f;  // one tap, down and back up

  std::int32_t m_pinId = 0;
  engine::Camera* m_camera = nullptr;
  glm::vec2 m_canvasSize{720.0f, 1280.0f};
  glm::vec2 m_tipOffset{0.0f, -36.0f};  // from the pin's centre on the canvas to the fingertip at rest
  float m_tapDistance = 26.0f;          // canvas pixels the tip travels towards the pin
  static constexpr float kShakeSeconds = 0.4f;
  static constexpr float kShakePixels = 16.0f;  // the first swing; the later ones die away
  static constexpr float kShakeSwings = 4.0f;

  // A short side-to-side shake: that was not the pin it points at.
  void Shake();

  // Where the fingertip is drawn at `phase` (0..1) of a tap above a pin shown at `pin`.
  [[nodiscard]] glm::vec2 TipAt(glm::vec2 pin, float phase) const noexcept;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  [[nodiscard]] PinTrigger* FindTrigger() const;
  void Follow();

  engine::RectTransform* rect_ = nullptr;
  const PinTrigger* trigger_ = nullptr;
  std::weak_ptr<const void> triggerLife_;
  double shownAt_ = 0.0;
  double shakeFrom_ = -1.0;  // when the last shake began; below 0: none yet
};

}  // namespace pinlock
