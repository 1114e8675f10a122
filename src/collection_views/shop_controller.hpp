#pragma once

#include <vector>

#include "collection_views/shop_item_data.hpp"
#include "engine/component.hpp"

namespace pinlock {

class Shop;

// Fills the shop from the catalogues and the UI store each time the shop opens, and turns a touch
// on an owned item into wearing that hat or bringing that animal along. "No hat" is always owned.
class ShopController : public engine::Component {
 public:
  Shop* m_shop = nullptr;

  // Rebuilds every record and shows the shop's current tab.
  void Refresh();
  void OnClickHat(const ShopItemData& data);
  void OnClickPet(const ShopItemData& data);

  [[nodiscard]] const std::vector<ShopItemData>& data() const noexcept { return m_data; }

 protected:
  void OnEnable() override;

 private:
  void Choose(const ShopItemData& data);

  std::vector<ShopItemData> m_data;
};

// Shows its content on every tab but one (the random-unlock button is for hats only).
class ShopButtonVisibility : public engine::Component {
 public:
  engine::GameObject* m_content = nullptr;
  std::int32_t tabIndexHide = ShopItemData::TAB_ANIMALS;

  void OnUpdate(std::int32_t tabIndex, std::int32_t locked, std::int32_t unlocked);
};

}  // namespace pinlock
