#pragma once

#include <cstdint>
#include <vector>

#include "collection/hat.hpp"
#include "engine/component.hpp"
#include "ui/panels/scene_event.hpp"
#include "ui/widgets/watched.hpp"

namespace pinlock {

class Shop;
class ShopController;
class ShopItem;

// The random unlock: picks one locked hat of the shown cells and buys it at `price` at once (coins,
// the hat owned and worn, one durable write), then a highlight hops over the locked cells every half
// second (twice per locked cell) before the chosen one is lit, shown worn and the shop rebuilt;
// m_onUnlocked then makes the button pressable again. Coins that fall short buy nothing.
class ShopRandomUnlockController : public engine::Component {
 public:
  static constexpr double HOP_INTERVAL = 0.5;
  static constexpr double LIT_TO_WORN = 0.25;
  static constexpr double LIT_TO_REFRESH = 0.75;

  Shop* m_shop = nullptr;
  ShopController* m_controller = nullptr;
  SceneEvent m_onUnlocked;

  void Unlock(std::int32_t price);

  [[nodiscard]] bool running() const noexcept { return running_; }
  [[nodiscard]] Hat toUnlock() const noexcept { return toUnlockHat_; }

 private:
  void Highlight(ShopItem* cell);
  void Finish();

  std::vector<Watched<ShopItem>> m_stuffShopItems;
  Watched<ShopItem> m_highlight;
  Watched<ShopItem> m_toUnlock;
  Hat toUnlockHat_ = Hat::hatUndefined;
  bool running_ = false;
};

}  // namespace pinlock
