#pragma once

#include <memory>

#include "collection/animal_id.hpp"
#include "collection/hat.hpp"
#include "ui/panel.hpp"
#include "ui/settings.hpp"
#include "ui/wallet.hpp"

namespace pinlock {

// The UI store's state: everything the screens show apart from the board. The records are shared
// with published copies, so reducers store new records instead of changing them.
class UIState final : public IStateWallet {
 public:
  PanelPtr panel;  // never null
  SettingsPtr settings;
  Hat hat = Hat::hat9;
  AnimalId animal = AnimalId::none;
  AnimalId gift = AnimalId::none;  // the animal on offer: a due gift (stored with the gift bar) or a video's
  WalletPtr _coins;

  [[nodiscard]] const WalletPtr& coins() const override { return _coins; }
  void SetCoins(WalletPtr coins) override { _coins = std::move(coins); }

  // The first state of a run, read from the user store: the hud panel, the stored settings, hat,
  // coins and animal, and the stored due gift. The stored language becomes the current one.
  [[nodiscard]] static std::shared_ptr<UIState> InitialState();
  // The stored settings.
  [[nodiscard]] static SettingsPtr InitSetting();

  // A shallow copy: the panel, settings and wallet records are shared.
  [[nodiscard]] std::shared_ptr<UIState> Clone() const;
};

}  // namespace pinlock
