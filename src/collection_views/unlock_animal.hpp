#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "collection/animal_id.hpp"
#include "engine/component.hpp"
#include "persistence/da.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class GameObject;
}

namespace pinlock {

class GiftProgressionController;

// The level-complete reward, each time the success panel shows it: pays the level's coins, offers
// the next animal not yet owned as the gift, and moves the gift bar. When the bar fills, the
// claim-gift button shows instead of continue; once every animal is owned the bar stays hidden and
// only the coins are paid.
class UnlockAnimal : public engine::Component {
 public:
  static constexpr const char* KEY_INDEX = "unlockAnimalProgressionIndex";
  // The coins fly for this long (reference duration of the flight); the wallet grows half-way.
  static constexpr float COINS_FLIGHT_DURATION = 1.25f;

  // Scene settings.
  std::vector<AnimalId> m_toUnlock;  // the gift order
  GiftProgressionController* m_withProgress = nullptr;
  engine::GameObject* m_continue = nullptr;  // shown when no gift is due
  engine::GameObject* m_clamGift = nullptr;  // shown when a gift is due
  std::int32_t m_levelCompleteCoins = 25;
  // Where the paid coins spring from, and how many are shown; without it the coins are added at once.
  engine::GameObject* m_coinsFrom = nullptr;
  std::int32_t m_coinsShown = 12;
  float m_coinsDelay = 0.45f;  // lets the panel settle before the coins leave

  // The next gift: the first animal of m_toUnlock not owned, from the stored start position,
  // wrapping once; none when every listed animal is owned.
  [[nodiscard]] AnimalId GetCandidate() const;
  void HideAll();

  [[nodiscard]] AnimalId candidate() const noexcept { return m_candiate; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void PayCoins();

  std::unique_ptr<DAInt> m_daoIndex;
  AnimalId m_candiate = AnimalId::none;
};

}  // namespace pinlock
