#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "collection/hat.hpp"
#include "engine/component.hpp"
#include "engine/rx/subscription.hpp"
#include "engine/timers.hpp"
#include "ui/panels/scene_event.hpp"
#include "ui/widgets/watched.hpp"

namespace pinlock {

class Shop;
class ShopController;
class ShopItem;

// The random unlock: picks one locked hat of the shown cells and buys it at `price` at once (coins,
// the hat owned and worn, one durable write), then a highlight hops over the locked cells every half
// second (twice per locked cell) before the chosen one is lit, shown worn and the shop rebuilt;
// m_onUnlocked then makes the button pressable again. Coins that fall short buy nothing. A tap while
// the highlight hops skips to the result: the hat was chosen and bought before the hops began.
class ShopRandomUnlockController : public engine::Component {
 public:
  static constexpr double HOP_INTERVAL = 0.5;
  static constexpr double LIT_TO_WORN = 0.25;
  static constexpr double LIT_TO_REFRESH = 0.75;

  Shop* m_shop = nullptr;
  ShopController* m_controller = nullptr;
  SceneEvent m_onUnlocked;

  void Unlock(std::int32_t price);
  // Straight to the result: the chosen cell lit and worn, the shop rebuilt half a second later.
  void Skip();

  [[nodiscard]] bool running() const noexcept { return running_; }
  [[nodiscard]] Hat toUnlock() const noexcept { return toUnlockHat_; }

 private:
  void Highlight(ShopItem* cell);
  void Finish();
  void After(double seconds, std::function<void()> action);

  std::vector<Watched<ShopItem>> m_stuffShopItems;
  Watched<ShopItem> m_highlight;
  Watched<ShopItem> m_toUnlock;
  Hat toUnlockHat_ = Hat::hatUndefined;
  bool running_ = false;
  std::vector<engine::TimerId> timers_;  // of the running unlock
  engine::Subscription skipTaps_;
  std::int64_t startFrame_ = -1;  // the tap that pressed the button does not skip
};

}  // namespace pinlock
