#include "collection_views/unlock_animal.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "collection_views/gift_progression_controller.hpp"
#include "collection_views/level_complete_reward.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "services/game_sounds.hpp"
#include "ui/animal_reducer.hpp"
#include "ui/fx_coins_moves.hpp"
#include "ui/gift_progress.hpp"
#include "ui/ui_dux.hpp"
#include "ui/widgets/watched.hpp"

namespace pinlock {
namespace {

const std::vector<std::int32_t> kNoSteps;

}  // namespace

void UnlockAnimal::HideAll() {
  if (m_withProgress != nullptr) m_withProgress->gameObject().SetActive(false);
  if (m_continue != nullptr) m_continue->SetActive(false);
  if (m_clamGift != nullptr) m_clamGift->SetActive(false);
}

void UnlockAnimal::OnEnable() {
  const LevelCompleteReward* reward = LevelCompleteReward::InScene();
  const GiftProgressData bar = GiftProgress::Stored();
  m_candiate = bar.due() ? bar.gift : reward != nullptr ? reward->GetCandidate() : AnimalId::none;
  UIDux::Dispatch(AnimalReducer::ActionCreator::SetGift(m_candiate));
  HideAll();
  if (m_candiate != AnimalId::none && m_withProgress != nullptr) {
    std::optional<LevelCompleteReward::Grant> grant;
    if (reward != nullptr) grant = reward->last();
    // The win's step is animated the first time its panel shows; after that, and for a bar the win
    // did not move (a gift claimed since), the bar shows where it is.
    const bool fromWin = grant && grant->after == bar;
    const bool animate = fromWin && grant->board != m_shownBoard;
    const std::int32_t steps =
        fromWin ? grant->steps : GiftProgress::StepsFor(reward != nullptr ? reward->m_progress : kNoSteps, bar.index);
    m_withProgress->Show(animate ? grant->before : bar, bar, steps, animate);
  }
  if (bar.due()) {
    if (m_clamGift != nullptr) m_clamGift->SetActive(true);
    PlayGameSound(GameSound::Gift);
  } else if (m_continue != nullptr) {
    m_continue->SetActive(true);
  }
  FlyCoins();
}

void UnlockAnimal::FlyCoins() {
  const LevelCompleteReward* reward = LevelCompleteReward::InScene();
  if (reward == nullptr || !reward->last() || reward->last()->board == m_shownBoard) return;
  m_shownBoard = reward->last()->board;
  const std::int32_t coins = reward->last()->coins;
  if (coins <= 0 || m_coinsFrom == nullptr || !FXCoinsMoves::InScene()) return;
  Watched<engine::GameObject> from(m_coinsFrom);
  const std::int32_t shown = std::min(m_coinsShown, coins);
  // The coins are in the wallet already (the win held them back from the counter): the flight is
  // their picture, and the counter counts them as it lands.
  engine::World::Current().After(
      m_coinsDelay,
      [from, shown, coins] {
        if (from.get() == nullptr || !FXCoinsMoves::InScene()) return;
        FXCoinsMoves::RunUI(FXCoinsMoves::CanvasPoint(*from.get()), COINS_FLIGHT_DURATION, shown, coins);
      },
      LifeToken());
}

}  // namespace pinlock
