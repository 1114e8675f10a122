#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/panels/base_button_dispatcher.hpp"
#include "ui/panels/scene_event.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace pinlock {

// The random-unlock button: its price follows the number of owned items of the shown tab (the last
// price holds for every higher count). A press starts the unlock (m_onUnlock), which pays
// currentPrice() for the hat it picks; the button stays inert until the unlock calls Reactive(). It
// cannot be pressed while the coins fall short or no hat is left to unlock.
class HatShopRandomUnlock : public BaseButtonDispatcher {
 public:
  // Scene settings.
  std::vector<std::int32_t> m_price{100, 200, 300};
  engine::Text* m_textPrice = nullptr;
  SceneEvent m_onUnlock;
  std::string m_allOwnedKey;  // term shown instead of a price when nothing is left to unlock

  void OnUpdate(std::int32_t tabIndex, std::int32_t locked, std::int32_t unlocked);
  void OnClick() override;
  void Reactive();

  [[nodiscard]] std::int32_t currentPrice() const noexcept { return m_currentPrice; }
  [[nodiscard]] bool isActive() const noexcept { return m_isActive; }
  // A press would pay now.
  [[nodiscard]] bool CanPay() const;

 protected:
  void Start() override;

 private:
  void SyncButton();

  std::int32_t m_currentPrice = 0;
  std::int32_t m_locked = 0;
  bool m_isActive = true;
  Watched<engine::Button> button_;
};

}  // namespace pinlock
