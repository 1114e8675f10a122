/*
 * Shows one tab of the shop at a time. A ShopTab click goes through the back-pointer set in Awake
 * to Shop::SelectedIndex, which marks the tab, discards the old cells, builds new ones from the
 * matching records and then tells the listeners the counts. SetData only stores records, so
 * SelectedIndex must follow it for them to appear.
 */
#include "collection_views/shop.hpp"

#include "collection_views/shop_item.hpp"
#include "collection_views/shop_tab.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "ui/ui_util.hpp"

namespace pinlock {

void Shop::Awake() {
  for (ShopTab* tab : m_tabs) {
    if (tab != nullptr) tab->m_shop = this;
  }
}

void ShopTab::OnClick() {
  if (m_shop != nullptr) m_shop->SelectedIndex(index);
}

void ShopTab::Selected(bool selected) {
  if (m_selected != nullptr) m_selected->SetActive(selected);
  if (m_default != nullptr) m_default->SetActive(!selected);
}

void Shop::UnselectedAllTab() {
  for (ShopTab* tab : m_tabs) {
    if (tab != nullptr) tab->Selected(false);
  }
}

void Shop::SelectedTab(std::int32_t index) {
  UnselectedAllTab();
  // The sign is tested before the cast, as a negative index would wrap to a huge size. An index
  // without a tab leaves every tab unmarked but is still stored.
  if (index >= 0 && static_cast<std::size_t>(index) < m_tabs.size() && m_tabs[index] != nullptr) {
    m_tabs[index]->Selected(true);
  }
  tabIndex = index;
}

void Shop::RemoveItems() {
  if (m_target != nullptr) UIUtil::DestoryChildren(m_target->transform());
  m_displayItems.clear();
}

void Shop::SelectedIndex(std::int32_t tab) {
  SelectedTab(tab);
  RemoveItems();
  std::int32_t locked = 0;
  std::int32_t unlocked = 0;
  for (const ShopItemData& record : m_data) {
    if (record.m_tab != tab) continue;
    if (m_target != nullptr && m_template) {
      // The number of cells so far is the position: RemoveItems emptied the list, so the first
      // cell gets 0.
      ShopItem& cell = m_template(*m_target, static_cast<std::int32_t>(m_displayItems.size()));
      cell.transform().localScale = glm::vec3(1.0f);
      cell.SetData(record);
      cell.gameObject().SetActive(true);
      m_displayItems.emplace_back(&cell);
    }
    // Counted even when no cell can be built. An unlocked record that fails CountsAsOwned enters
    // neither count.
    if (record.m_isLock) {
      ++locked;
    } else if (record.CountsAsOwned()) {
      ++unlocked;
    }
  }
  for (const UpdateListener& listener : m_onUpdate) listener(tab, locked, unlocked);
}

std::vector<ShopItem*> Shop::displayItems() const {
  std::vector<ShopItem*> cells;
  for (const Watched<ShopItem>& cell : m_displayItems) {
    if (ShopItem* c = cell.get()) cells.push_back(c);
  }
  return cells;
}

}  // namespace pinlock
