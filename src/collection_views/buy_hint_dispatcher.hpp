#pragma once

#include <cstdint>

#include "ui/panels/base_button_dispatcher.hpp"

namespace pinlock {

// The board's hint button: a tap buys the next hint of the board being played for m_price coins (0: a
// watched video paid), in one write with the record that holds it, reports the spend and shows the
// hint as a ghost pin. At most m_perBoard hints a board.
class BuyHintDispatcher final : public BaseButtonDispatcher {
 public:
  enum class Offer : std::int32_t {
    buy = 0,
    notEnoughCoins = 1,
    noneLeft = 2,     // the board's hints are all bought, or every cell is known
    unavailable = 3,  // no board in play
  };

  BuyHintDispatcher(std::int32_t price, std::int32_t perBoard) : m_price(price), m_perBoard(perBoard) {}

  std::int32_t m_price = 0;
  std::int32_t m_perBoard = 0;

  // What a tap would do now.
  [[nodiscard]] static Offer OfferNow(std::int32_t price, std::int32_t perBoard);
  void OnClick() override;
};

}  // namespace pinlock
