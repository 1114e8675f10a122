#include "collection_views/unlock_animal.hpp"

#include "analytics/an_vocabulary.hpp"
#include "analytics/nb_analytics.hpp"
#include "collection/animal_db.hpp"
#include "collection_views/gift_progression_controller.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "persistence/user_db.hpp"
#include "services/game_sounds.hpp"
#include "ui/animal_reducer.hpp"
#include "ui/fx_coins_moves.hpp"
#include "ui/stored_value.hpp"
#include "ui/ui_dux.hpp"
#include "ui/wallet_reducer.hpp"

namespace pinlock {

void UnlockAnimal::Awake() {
  UserDB* users = UserDB::Instance();
  if (users == nullptr) throw std::logic_error("UnlockAnimal is used without a UserDB in the scene");
  m_daoIndex = std::make_unique<DAInt>(users->db(), KEY_INDEX, 0);
}

AnimalId UnlockAnimal::GetCandidate() const {
  const auto n = static_cast<std::int32_t>(m_toUnlock.size());
  std::int32_t p = m_daoIndex ? ReadOrDefault(*m_daoIndex, "UnlockAnimal") : 0;
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t i = p >= 0 && p < n ? p : 0;
    p = i + 1;
    if (!AnimalDB::IsBuy(m_toUnlock[static_cast<std::size_t>(i)])) return m_toUnlock[static_cast<std::size_t>(i)];
  }
  return AnimalId::none;
}

void UnlockAnimal::HideAll() {
  if (m_withProgress != nullptr) m_withProgress->gameObject().SetActive(false);
  if (m_continue != nullptr) m_continue->SetActive(false);
  if (m_clamGift != nullptr) m_clamGift->SetActive(false);
}

void UnlockAnimal::OnEnable() {
  const AnimalId candidate = GetCandidate();
  m_candiate = candidate;
  UIDux::Dispatch(AnimalReducer::ActionCreator::SetGift(candidate));
  HideAll();
  const bool giftDue = candidate != AnimalId::none && m_withProgress != nullptr && m_withProgress->Activate();
  if (giftDue) {
    if (m_clamGift != nullptr) m_clamGift->SetActive(true);
    PlayGameSound(GameSound::Gift);
  } else if (m_continue != nullptr) {
    m_continue->SetActive(true);
  }
  PayCoins();
}

void UnlockAnimal::PayCoins() {
  const std::int32_t coins = m_levelCompleteCoins;
  NbAnalytics::ResourceSource(AnCurrency::Coins(), coins, AnItemType::LevelCompleted(), "level-complete");
  if (m_coinsFrom == nullptr || !FXCoinsMoves::InScene()) {
    UIDux::Dispatch(WalletReducer::ActionCreator::Add(coins, WalletReducer::UnpackCoins));
    return;
  }
  Watched<engine::GameObject> from(m_coinsFrom);
  const std::int32_t shown = m_coinsShown;
  // The flight pays even if this panel is gone by then: the coins were won.
  engine::World::Current().After(m_coinsDelay, [from, shown, coins] {
    const glm::vec3 start =
        from.get() != nullptr ? FXCoinsMoves::CanvasPoint(*from.get()) : glm::vec3(360.0f, 640.0f, 0.0f);
    if (FXCoinsMoves::InScene()) {
      FXCoinsMoves::RunUI(start, COINS_FLIGHT_DURATION, shown, coins);
    } else {
      UIDux::Dispatch(WalletReducer::ActionCreator::Add(coins, WalletReducer::UnpackCoins));
    }
  });
}

}  // namespace pinlock
