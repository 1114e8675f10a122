/*
 * Pays out a won board and picks the animal for the next gift. GrantWin reads the gift bar and the
 * coins, sends one Win action to the ledger, then works out from the balance what was really paid
 * and keeps it in last_ for the success panel. GetCandidate walks the gift order from a stored
 * index, which SingletonAwake ties to the user database.
 */
#include "collection_views/level_complete_reward.hpp"

#include <stdexcept>

#include "analytics/an_vocabulary.hpp"
#include "analytics/nb_analytics.hpp"
#include "collection/animal_db.hpp"
#include "engine/world.hpp"
#include "persistence/user_db.hpp"
#include "ui/fx_coins_moves.hpp"
#include "ui/ledger_reducer.hpp"
#include "ui/stored_value.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

LevelCompleteReward* LevelCompleteReward::InScene() {
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr) return nullptr;
  return static_cast<LevelCompleteReward*>(world->Registered(typeid(LevelCompleteReward)));
}

void LevelCompleteReward::SingletonAwake() {
  UserDB* users = UserDB::Instance();
  if (users == nullptr) throw std::logic_error("LevelCompleteReward is used without a UserDB in the scene");
  m_daoIndex = std::make_unique<DAInt>(users->db(), KEY_INDEX, 0);
}

AnimalId LevelCompleteReward::GetCandidate() const {
  const auto n = static_cast<std::int32_t>(m_toUnlock.size());
  std::int32_t p = m_daoIndex ? ReadOrDefault(*m_daoIndex, "LevelCompleteReward") : 0;
  // Looks at each list position at most once. With 3 animals and a stored 2 the order is 2, 0, 1;
  // a stored value out of range, such as 7, starts at 0.
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t i = p >= 0 && p < n ? p : 0;
    p = i + 1;
    if (!AnimalDB::IsBuy(m_toUnlock[static_cast<std::size_t>(i)])) return m_toUnlock[static_cast<std::size_t>(i)];
  }
  return AnimalId::none;
}

bool LevelCompleteReward::GrantWin(std::int32_t board, std::int32_t nextLevel) {
  // Only the latest grant is remembered, and only in memory; a repeat for that board stops here.
  if (last_ && last_->board == board) return false;
  const GiftProgressData before = GiftProgress::Stored();
  const GiftProgressData after = GiftProgress::Advanced(before, m_progress, GetCandidate());
  // Read before the dispatch, because the wallet can take less than it is offered: 25 coins
  // offered with room for 10 make paid 10.
  const std::int32_t held = UIDux::State()->coins()->amount();
  UIDux::Dispatch(LedgerReducer::ActionCreator::Win(m_levelCompleteCoins, nextLevel, after));
  const std::int32_t paid = UIDux::State()->coins()->amount() - held;
  last_ = Grant{board, paid, before, after, GiftProgress::StepsFor(m_progress, before.index)};
  // The success panel's flight shows these coins; the counter counts them then.
  FXCoinsMoves::HoldForFlight(paid);
  // Reported once it is stored, with what the wallet took (nothing more once it is full).
  if (paid > 0) NbAnalytics::ResourceSource(AnCurrency::Coins(), paid, AnItemType::LevelCompleted(), "level-complete");
  return true;
}

}  // namespace pinlock
