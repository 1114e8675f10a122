/*
 * Restores and changes the worn hat and the active animal. The reducers edit the state they are
 * given in place and write a newly used hat or animal to the user store in the same call. On the
 * way back, activeHat and activeId check the stored value first for being valid at all and then
 * for being owned.
 */
#include "collection/animal_db.hpp"
#include "collection/hat_db.hpp"
#include "log/nbl.hpp"
#include "ui/animal_reducer.hpp"
#include "ui/hat_reducer.hpp"
#include "ui/stored_value.hpp"

namespace pinlock {

DAObject<Hat>& HatReducer::m_daoActive() {
  static UserStoreAccessor<DAObject<Hat>> accessor;
  return accessor.Get("HatReducer",
                      [](IDocumentDA& db) { return std::make_unique<DAObject<Hat>>(db, "hatactive", Hat::hat9); });
}

Hat HatReducer::activeHat() {
  DAObject<Hat>& dao = m_daoActive();
  const Hat hat = ReadOrDefault(dao, "HatReducer");
  // This case leaves the stored value alone; only the unowned hat further down is overwritten.
  if (!IsOwnableHat(hat)) {
    if (const Nbl& l = Nbl::Get("HatReducer"); l.e())
      l._e("stored hat " + MemberName(hat) + " is no hat, wearing the default");
    return dao.defaultVal();
  }
  // A hat the player does not own cannot be worn: the default when owned, else no hat; the save is repaired.
  if (HatDB::Instance() == nullptr || HatDB::IsBuy(hat)) return hat;
  // Reached only with a catalogue in place. An unowned hat gives way to hat9 if that is owned,
  // otherwise to hat0None.
  const Hat owned = HatDB::IsBuy(dao.defaultVal()) ? dao.defaultVal() : Hat::hat0None;
  if (const Nbl& l = Nbl::Get("HatReducer"); l.e())
    l._e("stored hat " + MemberName(hat) + " is not owned, wearing " + MemberName(owned));
  dao.Set(owned);
  return owned;
}

// An action type other than use returns the state untouched and stores nothing.
std::shared_ptr<UIState> HatReducer::Reducer::Reduce(std::shared_ptr<UIState> state, const Action& action) {
  if (action.actionType == ActionType::use) {
    state->hat = action.hat;
    m_daoActive().Set(action.hat);
  }
  return state;
}

DAObject<AnimalId>& AnimalReducer::m_daoActive() {
  static UserStoreAccessor<DAObject<AnimalId>> accessor;
  return accessor.Get("AnimalReducer", [](IDocumentDA& db) {
    return std::make_unique<DAObject<AnimalId>>(db, "animalActive", AnimalId::none);
  });
}

AnimalId AnimalReducer::activeId() {
  DAObject<AnimalId>& dao = m_daoActive();
  const AnimalId id = ReadOrDefault(dao, "AnimalReducer");
  if (!IsKnownAnimal(id)) {
    if (const Nbl& l = Nbl::Get("AnimalReducer"); l.e())
      l._e("stored animal " + MemberName(id) + " is unknown, none is active");
    return dao.defaultVal();
  }
  // An animal the player does not own stays home; the save is repaired.
  if (id == AnimalId::none || AnimalDB::Instance() == nullptr || AnimalDB::IsBuy(id)) return id;
  // Without a catalogue ownership cannot be checked, so the stored id has already been returned
  // unchanged above.
  if (const Nbl& l = Nbl::Get("AnimalReducer"); l.e())
    l._e("stored animal " + MemberName(id) + " is not owned, none is active");
  dao.Set(AnimalId::none);
  return AnimalId::none;
}

std::shared_ptr<UIState> AnimalReducer::Reducer::Reduce(std::shared_ptr<UIState> state, const Action& action) {
  switch (action.actionType) {
    case ActionType::use:
    case ActionType::unlock:
      state->animal = action.id;
      m_daoActive().Set(action.id);
      // Without this record, activeId would find the newly unlocked animal unowned on a later read
      // and reset the save to none.
      if (action.actionType == ActionType::unlock) AnimalDB::FlagBuy(action.id);
      break;
    case ActionType::setGift:
      state->gift = action.id;
      break;
  }
  return state;
}

}  // namespace pinlock
