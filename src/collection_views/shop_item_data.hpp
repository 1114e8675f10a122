#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "collection/animal_db.hpp"
#include "collection/hat_db.hpp"

namespace pinlock {

// What a shop cell shows of its item: a model of the model library and the material it is drawn with.
struct ShopPicture {
  std::string model;
  std::string material;
};

// One cell of the shop: its catalogue entry, its tab and whether it is owned and chosen.
struct ShopItemData {
  static constexpr std::int32_t TAB_HATS = 0;
  static constexpr std::int32_t TAB_ANIMALS = 1;

  std::variant<HatDB::Entry, AnimalDB::Entry> m_payload;
  std::int32_t m_tab = TAB_HATS;
  bool m_isLock = true;
  bool m_isSelected = false;
  std::int32_t m_index = 0;  // position in the controller's list, all tabs together
  ShopPicture m_spirteUnlocked;
  std::string m_nameKey;  // term of the item's display name
  std::function<void(const ShopItemData&)> m_onClick;

  [[nodiscard]] const HatDB::Entry* hat() const { return std::get_if<HatDB::Entry>(&m_payload); }
  [[nodiscard]] const AnimalDB::Entry* animal() const { return std::get_if<AnimalDB::Entry>(&m_payload); }
  // A locked hat that a random unlock may give: "no hat" never is one.
  [[nodiscard]] bool IsUnlockableHat() const { return m_isLock && hat() != nullptr && hat()->id != Hat::hat0None; }
  // Counts towards the tab's owned items (and so its price): "no hat" is nothing one owns.
  [[nodiscard]] bool CountsAsOwned() const { return !m_isLock && !(hat() != nullptr && hat()->id == Hat::hat0None); }

  // Clears the selection of every record of `tab`.
  static void UnselecteAll(std::vector<ShopItemData>& list, std::int32_t tab) {
    for (ShopItemData& d : list) {
      if (d.m_tab == tab) d.m_isSelected = false;
    }
  }
};

}  // namespace pinlock
