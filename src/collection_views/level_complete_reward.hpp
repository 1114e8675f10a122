#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "collection/animal_id.hpp"
#include "engine/scene_singleton.hpp"
#include "persistence/da.hpp"
#include "ui/gift_progress.hpp"

namespace pinlock {

// What a won board earns, granted once per board the moment it is won: the level's coins, the next
// level and one step of the gift bar, in one durable write (the ledger's win). The success panel then
// shows the grant; showing it again grants nothing.
class LevelCompleteReward final : public engine::SceneSingleton<LevelCompleteReward> {
 public:
  static constexpr const char* KEY_INDEX = "unlockAnimalProgressionIndex";

  // What one win was granted, as the success panel shows it.
  struct Grant {
    std::int32_t board = -1;  // the won board's version
    std::int32_t coins = 0;   // what the wallet really took
    GiftProgressData before;  // the bar before and after the step
    GiftProgressData after;
    std::int32_t steps = 1;  // the bar's count for `before`
  };

  // Scene settings.
  std::int32_t m_levelCompleteCoins = 25;
  std::vector<AnimalId> m_toUnlock;            // the gift order
  std::vector<std::int32_t> m_progress{3, 5};  // gift bar step counts, one per gift; each at least 1

  // The scene's reward, or nullptr without a warning when it has none.
  [[nodiscard]] static LevelCompleteReward* InScene();

  // Grants the board `board` once; false (nothing written) when that board was granted already.
  bool GrantWin(std::int32_t board, std::int32_t nextLevel);

  // The next gift: the first animal of m_toUnlock not owned, from the stored start position,
  // wrapping once; none when every listed animal is owned.
  [[nodiscard]] AnimalId GetCandidate() const;
  // The last win granted in this run.
  [[nodiscard]] const std::optional<Grant>& last() const noexcept { return last_; }

 protected:
  void SingletonAwake() override;

 private:
  std::unique_ptr<DAInt> m_daoIndex;
  std::optional<Grant> last_;
};

}  // namespace pinlock
