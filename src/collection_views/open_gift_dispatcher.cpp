#include "collection_views/open_gift_dispatcher.hpp"

#include "analytics/an_vocabulary.hpp"
#include "analytics/nb_analytics.hpp"
#include "collection/animal_id.hpp"
#include "log/nbl.hpp"
#include "services/game_sounds.hpp"
#include "ui/animal_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void OpenGiftDispatcher::OnClick() {
  const AnimalId gift = UIDux::State()->gift;
  // A second press, or one with nothing offered, must not record a gift nobody got.
  if (gift == AnimalId::none) {
    if (const Nbl& l = Nbl::Get("OpenGiftDispatcher"); l.w()) l._w("no gift on offer; nothing claimed");
    return;
  }
  UIDux::Dispatch(AnimalReducer::ActionCreator::Unlock(gift));
  UIDux::Dispatch(AnimalReducer::ActionCreator::SetGift(AnimalId::none));
  NbAnalytics::ResourceSource(AnCurrency::Animal(), 1, AnItemType::AdForGift(), MemberName(gift));
  PlayGameSound(GameSound::Unlock);
  m_onUnlock.Invoke();
}

}  // namespace pinlock
