#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/color.hpp"
#include "engine/component.hpp"

namespace engine {
class Material;
class PostEffect;
}  // namespace engine

namespace pinlock {

// Gives each new level a water colour from the palette, and tints the vignette with it. In high contrast
// the water darkens like any mid-tone face, so the top bar's texts read on it; it follows the switch.
class WaterColorRenderer final : public engine::Component {
 public:
  static constexpr const char* kTopColor = "_TopColor";

  std::vector<engine::Color> m_colors;
  std::shared_ptr<engine::Material> m_material;
  engine::PostEffect* m_postEffect = nullptr;
  float m_vignetteAlpha = 0.05f;
  std::int32_t m_lastNumber = -1;

  void SetColor(const engine::Color& color);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show();

  engine::Color m_chosen;
  bool m_highContrast = false;
};

}  // namespace pinlock
