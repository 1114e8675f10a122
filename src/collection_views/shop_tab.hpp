#pragma once

#include <cstdint>

#include "ui/panels/base_button_dispatcher.hpp"

namespace engine {
class GameObject;
}

namespace pinlock {

class Shop;

// A shop tab's button: shows its tab; its selected and normal looks follow the shop.
class ShopTab : public BaseButtonDispatcher {
 public:
  std::int32_t index = 0;
  engine::GameObject* m_selected = nullptr;
  engine::GameObject* m_default = nullptr;
  Shop* m_shop = nullptr;  // set by the shop

  void OnClick() override;
  void Selected(bool selected);
};

}  // namespace pinlock
