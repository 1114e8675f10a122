/*
 * Picks a random palette colour whenever the published level number changes, then pushes it to the
 * material and the vignette. Start subscribes to the level number, SetColor keeps the choice, and
 * Show derives the displayed colour from it. Update only watches the contrast switch, so a flip
 * recolours without a new pick.
 */
#include "board/water_color_renderer.hpp"

#include "core/master_dux.hpp"
#include "engine/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/ui/high_contrast.hpp"
#include "log/nbl.hpp"

namespace pinlock {

void WaterColorRenderer::Start() {
  MasterDux::Subject()
      .Select([](const MasterDux::Published& s) { return s->level ? s->level->number() : -1; })
      .Subscribe([this](const std::int32_t& number) {
        // A publication without a level maps to -1, which is also the starting value, so no colour
        // is drawn before the first level.
        if (number == m_lastNumber) return;
        m_lastNumber = number;
        if (m_colors.empty()) {
          const Nbl& l = Nbl::Get("WaterColorRenderer");
          if (l.w()) l._w("no water colours set");
          return;
        }
        const std::int32_t index = engine::Random::Shared().Range(0, static_cast<std::int32_t>(m_colors.size()));
        SetColor(m_colors[static_cast<std::size_t>(index)]);
      })
      .AddTo(*this);
}

void WaterColorRenderer::Update() {
  if (engine::HighContrast() != m_highContrast) Show();
}

void WaterColorRenderer::SetColor(const engine::Color& color) {
  m_chosen = color;
  Show();
}

void WaterColorRenderer::Show() {
  m_highContrast = engine::HighContrast();
  // Derived from m_chosen each time, so switching high contrast off brings the original colour
  // back.
  const engine::Color color = m_highContrast ? engine::HighContrastSurface(m_chosen) : m_chosen;
  if (m_material != nullptr) {
    m_material->SetColor(kTopColor, color);
    // Our renderer shades a mesh with its main colour; the water's top colour is what it should show.
    m_material->SetColor(engine::Material::kMainColor, color);
  }
  if (m_postEffect != nullptr) m_postEffect->vignetteColor = color.WithAlpha(m_vignetteAlpha);
}

}  // namespace pinlock
