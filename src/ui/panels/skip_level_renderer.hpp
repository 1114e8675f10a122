#pragma once

#include <cstdint>

#include "core/level.hpp"
#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class GameObject;
}

namespace pinlock {

// Offers the skip-level button when a level is being played again (after a loss and a restart),
// from level m_activeFromLevel on. A new level number, the first one seen included, hides it.
class SkipLevelRenderer : public engine::Component {
 public:
  SkipLevelRenderer() = default;
  SkipLevelRenderer(engine::GameObject* skip, std::int32_t activeFromLevel)
      : m_skip(skip), m_activeFromLevel(activeFromLevel) {}

  engine::GameObject* m_skip = nullptr;
  std::int32_t m_activeFromLevel = 1;
  // Shown exactly while the skip button is not (the words that do not mention skipping); optional.
  engine::GameObject* m_withoutSkip = nullptr;

  void Sync(const Level& level);

  [[nodiscard]] std::int32_t lastVersion() const noexcept { return m_lastVersion; }
  [[nodiscard]] std::int32_t levelNumber() const noexcept { return m_levelNumber; }

 protected:
  void Start() override;

 private:
  void SetSkipShown(bool shown);

  std::int32_t m_lastVersion = -1;
  std::int32_t m_levelNumber = -1;
  Watched<engine::GameObject> skip_;
  Watched<engine::GameObject> withoutSkip_;
};

}  // namespace pinlock
