/*
 * Listens to the published grid state and, on a change to find, schedules the particle system to
 * play after m_delay seconds unless reduced motion is on.
 */
#include "board/win_confetti_renderer.hpp"

#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/world.hpp"
#include "ui/reduced_motion.hpp"

namespace pinlock {

void WinConfettiRenderer::Start() {
  m_particleSystem = gameObject().GetComponent<engine::ParticleSystem>();
  MasterDux::Subject()
      .Select([](const MasterDux::Published& s) { return s->grid ? s->grid->state() : GridState::inProgress; })
      .Subscribe([this](const GridState& state) {
        // Repeated publications of one state stop here; leaving find and reaching it again plays
        // once more.
        if (state == m_last) return;
        m_last = state;
        if (state != GridState::find || ReducedMotion()) return;
        engine::World::Current().After(
            m_delay,
            [this] {
              if (m_particleSystem != nullptr) m_particleSystem->Play();
            },
            LifeToken());
      })
      .AddTo(*this);
}

}  // namespace pinlock
