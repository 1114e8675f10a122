#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Text;
}

namespace pinlock {

// The coin counter: the wallet's amount with grouped digits, counting up (or down) to each new
// amount over Config::SUCCESS_ANIMATION_DURATION when animated. It starts at "0", so an animated
// counter counts up to the stored coins when the scene starts. Coins a flight is bringing
// (FXCoinsMoves::HoldForFlight) are counted when it arrives. A language change regroups the number
// on show at once.
class CoinsAmountRenderer : public engine::Component {
 public:
  CoinsAmountRenderer() = default;
  CoinsAmountRenderer(engine::Text* text, bool withAnimation) : m_text(text), m_withAnimation(withAnimation) {}

  engine::Text* m_text = nullptr;
  bool m_withAnimation = false;

  void SyncAmount(std::int32_t amount);

  [[nodiscard]] std::int32_t lastAmount() const noexcept { return m_lastAmount; }

 protected:
  void Start() override;

 private:
  void Resync();
  void Show(double value);

  std::int32_t stored_ = 0;
  std::int32_t held_ = 0;
  std::int32_t m_lastAmount = 0;
  double shown_ = 0.0;
  Watched<engine::Text> text_;
};

}  // namespace pinlock
