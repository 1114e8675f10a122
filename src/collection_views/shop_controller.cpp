/*
 * Holds the shop's records and carries a choice from a cell to the UI store. Refresh builds the
 * list from the animal and hat catalogues, and each record gets a click handler that leads back
 * here. A click on an owned item moves the selection within the list, has the Shop redraw from it,
 * and then dispatches the choice. Nothing here subscribes to the store, so a change made elsewhere
 * reaches the records only with the next Refresh.
 */
#include "collection_views/shop_controller.hpp"

#include "collection_views/shop.hpp"
#include "engine/game_object.hpp"
#include "ui/animal_reducer.hpp"
#include "ui/hat_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void ShopController::OnEnable() { Refresh(); }

void ShopController::Refresh() {
  const auto state = UIDux::State();
  std::vector<ShopItemData> list;
  for (const AnimalDB::Entry& entry : AnimalDB::GetAll()) {
    ShopItemData d;
    d.m_payload = entry;
    d.m_tab = ShopItemData::TAB_ANIMALS;
    d.m_isLock = !AnimalDB::IsBuy(entry.id);
    d.m_isSelected = state->animal == entry.id;
    d.m_index = static_cast<std::int32_t>(list.size());
    d.m_spirteUnlocked = {"animals/" + MemberName(entry.id), {}};
    d.m_nameKey = entry.nameKey;
    // Copies of this handler go to the Shop and its cells, so the controller has to outlive their
    // use.
    d.m_onClick = [this](const ShopItemData& data) { OnClickPet(data); };
    list.push_back(std::move(d));
  }
  for (const HatDB::Entry& entry : HatDB::GetAll()) {
    ShopItemData d;
    d.m_payload = entry;
    d.m_tab = ShopItemData::TAB_HATS;
    d.m_isLock = entry.id != Hat::hat0None && !HatDB::IsBuy(entry.id);
    d.m_isSelected = state->hat == entry.id;
    // The position in the joint list, not in the tab: after 5 animals the first hat gets 5. Choose
    // finds the record again by it.
    d.m_index = static_cast<std::int32_t>(list.size());
    d.m_spirteUnlocked = {entry.mesh, entry.material};
    d.m_nameKey = entry.nameKey;
    d.m_onClick = [this](const ShopItemData& data) { OnClickHat(data); };
    list.push_back(std::move(d));
  }
  m_data = std::move(list);
  if (m_shop != nullptr) {
    m_shop->SetData(m_data);
    m_shop->SelectedIndex(m_shop->tabIndex);
  }
}

void ShopController::Choose(const ShopItemData& data) {
  if (data.m_isLock) return;
  if (data.m_index < 0 || static_cast<std::size_t>(data.m_index) >= m_data.size()) return;
  // Clears the marks of this tab alone, so picking a hat leaves the chosen animal marked.
  ShopItemData::UnselecteAll(m_data, data.m_tab);
  m_data[static_cast<std::size_t>(data.m_index)] = data;
  m_data[static_cast<std::size_t>(data.m_index)].m_isSelected = true;
  if (m_shop != nullptr) {
    m_shop->SetData(m_data);
    m_shop->SelectedIndex(data.m_tab);
  }
}

void ShopController::OnClickHat(const ShopItemData& data) {
  const HatDB::Entry* hat = data.hat();
  if (data.m_isLock || hat == nullptr) return;
  // Copied out first, because Choose rebuilds the cells and data may belong to one of them.
  const Hat id = hat->id;
  Choose(data);
  UIDux::Dispatch(HatReducer::ActionCreator::Use(id));
}

void ShopController::OnClickPet(const ShopItemData& data) {
  const AnimalDB::Entry* animal = data.animal();
  if (data.m_isLock || animal == nullptr) return;
  const AnimalId id = animal->id;
  Choose(data);
  UIDux::Dispatch(AnimalReducer::ActionCreator::Use(id));
}

void ShopButtonVisibility::OnUpdate(std::int32_t tabIndex, std::int32_t /*locked*/, std::int32_t /*unlocked*/) {
  if (m_content != nullptr) m_content->SetActive(tabIndex != tabIndexHide);
}

}  // namespace pinlock
