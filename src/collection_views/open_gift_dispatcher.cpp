#include "collection_views/open_gift_dispatcher.hpp"

#include "analytics/an_vocabulary.hpp"
#include "analytics/nb_analytics.hpp"
#include "collection/animal_db.hpp"
#include "collection/animal_id.hpp"
#include "log/nbl.hpp"
#include "services/game_sounds.hpp"
#include "ui/ledger_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void OpenGiftDispatcher::OnClick() {
  const AnimalId gift = UIDux::State()->gift;
  // A second press, or one with nothing offered, must not record a gift nobody got.
  if (gift == AnimalId::none) {
    if (const Nbl& l = Nbl::Get("OpenGiftDispatcher"); l.w()) l._w("no gift on offer; nothing claimed");
    return;
  }
  const bool owned = AnimalDB::IsBuy(gift);
  UIDux::Dispatch(LedgerReducer::ActionCreator::ClaimGift(gift));
  // Reported once stored, and only when the animal is new to the player.
  if (!owned) {
    NbAnalytics::ResourceSource(AnCurrency::Animal(), 1,
                                m_fromVideo ? AnItemType::AdForGift() : AnItemType::GiftProgress(), MemberName(gift));
  }
  PlayGameSound(GameSound::Unlock);
  m_onUnlock.Invoke();
}

}  // namespace pinlock
