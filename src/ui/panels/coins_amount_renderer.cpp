#include "ui/panels/coins_amount_renderer.hpp"

#include <algorithm>

#include "core/config.hpp"
#include "engine/game_object.hpp"
#include "engine/tween.hpp"
#include "engine/ui/text.hpp"
#include "services/localization.hpp"
#include "ui/fx_coins_moves.hpp"
#include "ui/panels/number_grouping.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void CoinsAmountRenderer::Start() {
  if (m_text == nullptr) m_text = gameObject().GetComponent<engine::Text>();
  text_ = Watched<engine::Text>(m_text);
  Show(0.0);
  UIDux::Stream()
      .Select([](const UIDux::StoreType::Published& state) { return state->coins()->amount(); })
      .Subscribe([this](const std::int32_t& amount) {
        stored_ = amount;
        Resync();
      })
      .AddTo(*this);
  FXCoinsMoves::Held()
      .Subscribe([this](const std::int32_t& held) {
        held_ = held;
        Resync();
      })
      .AddTo(*this);
  Localization::Shared().LanguageChanged().Subscribe([this](const std::string&) { Show(shown_); }).AddTo(*this);
}

void CoinsAmountRenderer::Resync() {
  // Coins on their way in a flight are counted when they arrive.
  const std::int32_t shown = std::max(0, stored_ - std::max(0, held_));
  if (shown != m_lastAmount) SyncAmount(shown);
}

void CoinsAmountRenderer::SyncAmount(std::int32_t amount) {
  if (m_withAnimation) {
    // A tween still running from an earlier amount is left to finish; this one ends later and wins.
    engine::FloatTween(static_cast<float>(m_lastAmount), static_cast<float>(amount), Config::SUCCESS_ANIMATION_DURATION)
        .SetEase(engine::Ease::QuadIn)
        .OnStep([this](const float& value) { Show(value); })
        // Floats miss some amounts past 2^24; the last word is the exact amount.
        .OnComplete([this, amount] { Show(amount); })
        .SetOwner(*this)
        .Start();
  } else {
    Show(amount);
  }
  m_lastAmount = amount;
}

void CoinsAmountRenderer::Show(double value) {
  shown_ = value;
  if (engine::Text* text = text_.get()) text->text = FormatN0(value);
}

}  // namespace pinlock
