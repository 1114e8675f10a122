#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "ui/panels/scene_event.hpp"

namespace pinlock {

// Raises m_onLevelNumberReach once the level being played is m_levelNumber or later, and
// m_onLevelNumberNotReach before; once for each new level number.
class LevelEvent : public engine::Component {
 public:
  LevelEvent() = default;
  explicit LevelEvent(std::int32_t levelNumber) : m_levelNumber(levelNumber) {}

  std::int32_t m_levelNumber = 1;
  SceneEvent m_onLevelNumberReach;
  SceneEvent m_onLevelNumberNotReach;

  void Sync(std::int32_t levelNumber);

  [[nodiscard]] std::int32_t lastNumber() const noexcept { return m_lastNumber; }

 protected:
  void Start() override;

 private:
  std::int32_t m_lastNumber = 0;
};

}  // namespace pinlock
