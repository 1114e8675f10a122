/*
 * Redraws the hint button's label and opacity from a fresh BuyHintDispatcher offer whenever the UI
 * store, the game state or the language changes. The price and the limit per board held here must
 * match those of the dispatcher on the same button, or the label would promise something that a
 * tap does not do.
 */
#include "collection_views/hint_button_renderer.hpp"

#include <string>

#include "core/master_dux.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "services/localization.hpp"
#include "services/text_keys.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void HintButtonRenderer::Awake() {
  group_ = Watched<engine::CanvasGroup>(m_group);
  label_ = Watched<engine::Text>(m_label);
  // Tied to the component's life and not to its being enabled, so a button that is switched off
  // still picks up a new language.
  Localization::Shared().LanguageChanged().Subscribe([this](const std::string&) { Sync(); }).AddTo(*this);
}

void HintButtonRenderer::OnEnable() {
  // The coins and the board both decide; a bought hint changes the coins.
  UIDux::Stream().Subscribe([this](const UIDux::StoreType::Published&) { Sync(); }).AddToDisable(*this);
  MasterDux::Stream().Subscribe([this](const MasterDux::Published&) { Sync(); }).AddToDisable(*this);
}

void HintButtonRenderer::Sync() {
  offer_ = BuyHintDispatcher::OfferNow(m_price, m_perBoard);
  const Localization& words = Localization::Shared();
  std::string label;
  // There is no default: an offer added without a case here would leave the label empty.
  switch (offer_) {
    case BuyHintDispatcher::Offer::buy:
      label = words.Translate(text::HINT_BUTTON) + " " + std::to_string(m_price) + engine::Text::kCoinIcon;
      break;
    case BuyHintDispatcher::Offer::notEnoughCoins:
      label = words.Translate(text::HINT_NEED_COINS);
      break;
    case BuyHintDispatcher::Offer::noneLeft:
      label = words.Translate(text::HINT_NONE_LEFT);
      break;
    case BuyHintDispatcher::Offer::unavailable:
      label = words.Translate(text::HINT_BUTTON);
      break;
  }
  if (engine::Text* text = label_.get()) text->text = std::move(label);
  if (engine::CanvasGroup* group = group_.get()) {
    group->alpha = offer_ == BuyHintDispatcher::Offer::buy ? 1.0f : kDimmedAlpha;
  }
}

}  // namespace pinlock
