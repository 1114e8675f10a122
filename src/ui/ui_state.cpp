#include "ui/ui_state.hpp"

#include "ui/animal_reducer.hpp"
#include "ui/hat_reducer.hpp"
#include "ui/settings_reducer.hpp"
#include "ui/wallet_reducer.hpp"

namespace pinlock {

std::shared_ptr<UIState> UIState::InitialState() {
  auto state = std::make_shared<UIState>();
  state->panel = std::make_shared<const Panel>(Panel::Type::hud, nullptr, nullptr, Panel::Type::None);
  state->settings = InitSetting();
  SettingsReducer::ApplyLanguage(*state->settings);
  state->hat = HatReducer::activeHat();
  state->_coins = Wallet::Make(WalletReducer::StoredCoins(), "coins");
  state->animal = AnimalReducer::activeId();
  state->gift = AnimalId::none;
  return state;
}

SettingsPtr UIState::InitSetting() { return std::make_shared<const Settings>(SettingsReducer::StorageSettings()); }

std::shared_ptr<UIState> UIState::Clone() const { return std::make_shared<UIState>(*this); }

}  // namespace pinlock
