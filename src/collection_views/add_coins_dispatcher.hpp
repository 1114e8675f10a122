#pragma once

#include <cstdint>
#include <string>

#include "ui/panels/base_button_dispatcher.hpp"
#include "ui/panels/scene_event.hpp"

namespace engine {
class Text;
}

namespace pinlock {

// Pays m_amount coins, stored at once, then shown by a coin flight from this button to the counter;
// its label reads "+100" with the coin icon. The rewarded-ad widget calls it when its reward is granted.
class AddCoinsDispatcher : public BaseButtonDispatcher {
 public:
  static constexpr float FLIGHT_DURATION = 1.25f;
  static constexpr std::int32_t COINS_SHOWN = 30;

  engine::Text* m_text = nullptr;
  std::string m_type = "shop-ad-reward";  // the analytics source name
  std::int32_t m_amount = 100;
  SceneEvent m_onNext;

  void OnClick() override;

 protected:
  void Start() override;
};

}  // namespace pinlock
