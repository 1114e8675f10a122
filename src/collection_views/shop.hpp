#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "collection_views/shop_item_data.hpp"
#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class GameObject;
}

namespace pinlock {

class ShopItem;
class ShopTab;

// The shop's cells: the records of every tab, and the cells of the shown tab under m_target. Showing
// a tab rebuilds its cells and raises m_onUpdate with the tab, its locked and its owned count.
class Shop : public engine::Component {
 public:
  // Makes the cell at `position` of the shown tab (0 first), laid out under `parent`.
  using CellTemplate = std::function<ShopItem&(engine::GameObject& parent, std::int32_t position)>;
  using UpdateListener = std::function<void(std::int32_t tab, std::int32_t locked, std::int32_t unlocked)>;

  // Scene settings.
  std::vector<ShopTab*> m_tabs;  // by tab index
  engine::GameObject* m_target = nullptr;
  CellTemplate m_template;
  std::vector<UpdateListener> m_onUpdate;

  std::int32_t tabIndex = 0;

  void SetData(const std::vector<ShopItemData>& list) { m_data = list; }
  void SelectedIndex(std::int32_t tab);
  void SelectedTab(std::int32_t index);
  void UnselectedAllTab();
  void RemoveItems();

  [[nodiscard]] const std::vector<ShopItemData>& data() const noexcept { return m_data; }
  // The live cells of the shown tab.
  [[nodiscard]] std::vector<ShopItem*> displayItems() const;

 protected:
  void Awake() override;

 private:
  std::vector<ShopItemData> m_data;
  std::vector<Watched<ShopItem>> m_displayItems;
};

}  // namespace pinlock
