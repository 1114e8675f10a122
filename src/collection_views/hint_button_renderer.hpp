#pragma once

#include <cstdint>

#include "collection_views/buy_hint_dispatcher.hpp"
#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace pinlock {

// The hint button's face: its price while a hint can be bought; dimmed, with the reason in place of
// the price, when the coins do not reach it or the board has no hint left; dimmed alone when no board
// is in play.
class HintButtonRenderer final : public engine::Component {
 public:
  static constexpr float kDimmedAlpha = 0.5f;

  HintButtonRenderer(engine::CanvasGroup* group, engine::Text* label, std::int32_t price, std::int32_t perBoard)
      : m_group(group), m_label(label), m_price(price), m_perBoard(perBoard) {}

  engine::CanvasGroup* m_group = nullptr;
  engine::Text* m_label = nullptr;
  std::int32_t m_price = 0;
  std::int32_t m_perBoard = 0;

  void Sync();
  [[nodiscard]] BuyHintDispatcher::Offer offer() const noexcept { return offer_; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Watched<engine::CanvasGroup> group_;
  Watched<engine::Text> label_;
  BuyHintDispatcher::Offer offer_ = BuyHintDispatcher::Offer::unavailable;
};

}  // namespace pinlock
