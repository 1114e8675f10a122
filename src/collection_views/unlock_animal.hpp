#pragma once

#include <cstdint>

#include "collection/animal_id.hpp"
#include "engine/component.hpp"

namespace engine {
class GameObject;
}

namespace pinlock {

class GiftProgressionController;

// The success panel's rewards, each time the panel shows: the coins and the gift bar of the win just
// granted (LevelCompleteReward), and the gift on offer. A due gift (stored with the bar) shows the
// claim-gift button instead of continue; otherwise the next animal not owned is on offer for the gift
// video. Once every animal is owned the bar stays hidden. It only shows what is stored: showing the
// panel again (after the statistics, say) pays nothing, and the coins fly once per win.
class UnlockAnimal : public engine::Component {
 public:
  // The coins fly for this long (reference duration of the flight).
  static constexpr float COINS_FLIGHT_DURATION = 1.25f;

  // Scene settings.
  GiftProgressionController* m_withProgress = nullptr;
  engine::GameObject* m_continue = nullptr;  // shown when no gift is due
  engine::GameObject* m_clamGift = nullptr;  // shown when a gift is due
  // Where the won coins spring from, and how many are shown; without it no coins fly.
  engine::GameObject* m_coinsFrom = nullptr;
  std::int32_t m_coinsShown = 12;
  float m_coinsDelay = 0.45f;  // lets the panel settle before the coins leave

  void HideAll();

  [[nodiscard]] AnimalId candidate() const noexcept { return m_candiate; }

 protected:
  void OnEnable() override;

 private:
  void FlyCoins();

  AnimalId m_candiate = AnimalId::none;
  std::int32_t m_shownBoard = -1;  // the win whose coins flew
};

}  // namespace pinlock
