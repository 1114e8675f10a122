#pragma once

#include "core/grid.hpp"
#include "engine/component.hpp"

namespace engine {
class ParticleSystem;
}

namespace pinlock {

// Plays its object's particle system once per win, m_delay seconds after the winning publication.
class WinConfettiRenderer final : public engine::Component {
 public:
  float m_delay = 1.0f;
  engine::ParticleSystem* m_particleSystem = nullptr;
  GridState m_last = GridState::inProgress;

 protected:
  void Start() override;
};

}  // namespace pinlock
