#pragma once

#include "engine/color.hpp"
#include "engine/component.hpp"

namespace engine {

// Screen-space effects drawn over the 3D scene, under the UI. The vignette darkens towards the corners in
// vignetteColor's red, green and blue, as strongly as vignetteIntensity says (the colour's alpha is not used).
class PostEffect : public Component {
 public:
  Color vignetteColor{0.0f, 0.0f, 0.0f, 0.0f};
  float vignetteIntensity = 0.45f;
};

}  // namespace engine
