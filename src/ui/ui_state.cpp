#include "ui/ui_state.hpp"

#include "services/localization.hpp"
#include "ui/animal_reducer.hpp"
#include "ui/gift_progress.hpp"
#include "ui/hat_reducer.hpp"
#include "ui/settings_reducer.hpp"
#include "ui/wallet_reducer.hpp"

namespace pinlock {

std::shared_ptr<UIState> UIState::InitialState() {
  auto state = std::make_shared<UIState>();
  state->panel = std::make_shared<const Panel>(Panel::Type::hud, nullptr, nullptr, Panel::Type::None);
  state->settings = InitSetting();
  SettingsReducer::ApplyLanguage(*state->settings);
  // A stored language the data no longer offers: the state names the language in use instead, so
  // the screen and the language cycle agree with what the player reads.
  if (const std::string& inUse = Localization::Shared().CurrentLanguage();
      !inUse.empty() && inUse != state->settings->lang) {
    const Settings& s = *state->settings;
    state->settings = std::make_shared<const Settings>(s.musicOn, s.fxOn, s.tapticOn, inUse);
  }
  state->hat = HatReducer::activeHat();
  state->_coins = Wallet::Make(WalletReducer::StoredCoins(), "coins");
  state->animal = AnimalReducer::activeId();
  // A gift the bar filled and nobody claimed yet stays on offer.
  state->gift = GiftProgress::Stored().gift;
  return state;
}

SettingsPtr UIState::InitSetting() { return std::make_shared<const Settings>(SettingsReducer::StorageSettings()); }

std::shared_ptr<UIState> UIState::Clone() const { return std::make_shared<UIState>(*this); }

}  // namespace pinlock
