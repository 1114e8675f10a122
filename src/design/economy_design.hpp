#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "collection/animal_id.hpp"
#include "persistence/data_file.hpp"

namespace pinlock {

// What a win pays and what the shop asks (data/economy.json): the level-complete coins, the gift
// bar's step counts and the order gifts come in, the random unlock's prices by owned count, and the
// coin flight's pool. DataFileError names the file and field of a bad value.
struct EconomyDesign {
  static constexpr DataLimit kMaxFileBytes{64 * 1024, "EconomyDesign::kMaxFileBytes"};
  static constexpr DataLimit kMaxListItems{64, "EconomyDesign::kMaxListItems"};
  // Coin images made at start, and the most one flight shows.
  static constexpr DataLimit kMaxCoinFlightPool{256, "EconomyDesign::kMaxCoinFlightPool"};

  std::int32_t levelCompleteCoins = 25;
  std::int32_t coinsShownPerWin = 12;
  std::int32_t adRewardCoins = 50;            // paid by the success panel's rewarded video
  std::vector<std::int32_t> giftSteps{3, 5};  // each at least 1
  std::vector<AnimalId> giftOrder;
  std::vector<std::int32_t> hatPrices{100, 200, 300};
  struct CoinFlight {
    std::int32_t pool = 30;
    float radius = 0.22f;
    float randomStartDelay = 0.18f;
  } coinFlight;

  [[nodiscard]] static EconomyDesign Load(const std::filesystem::path& file);
  [[nodiscard]] static EconomyDesign LoadGameData();
};

}  // namespace pinlock
