#pragma once

#include <glm/glm.hpp>

#include "engine/component.hpp"

namespace engine {
class Camera;
class Image;
class RectTransform;
}  // namespace engine

namespace pinlock {

// Shows on the offered row while its pins wait: while a line rises the row is shaded (touches then
// wait in the tap queue), and a tap the queue refuses darkens the shade for a moment. The shade goes
// the frame the pause ends. Sits on a UI element with an Image that does not take touches, so it
// never keeps a touch from the pins.
class OfferedRowShade final : public engine::Component {
 public:
  static constexpr float kShadeAlpha = 0.45f;
  static constexpr float kRefusedAlpha = 0.7f;
  static constexpr float kFadeInSeconds = 0.15f;
  static constexpr double kRefusedSeconds = 0.3;
  static constexpr float kMargin = 46.0f;  // canvas pixels around the outer pins' centres

  engine::Camera* m_camera = nullptr;
  glm::vec2 m_canvasSize{720.0f, 1280.0f};

  [[nodiscard]] float alpha() const noexcept { return alpha_; }
  // A refused tap: the shade, when shown, darkens for kRefusedSeconds.
  void Refused();

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Over the offered pins as the camera shows them; false when the row has no pins.
  bool Fit();

  engine::RectTransform* rect_ = nullptr;
  engine::Image* image_ = nullptr;
  glm::vec2 low_{0.0f};  // the shaded rectangle, canvas pixels from the top-left
  glm::vec2 high_{0.0f};
  float alpha_ = 0.0f;
  bool fitted_ = false;
  double refusedUntil_ = -1.0;
};

}  // namespace pinlock
