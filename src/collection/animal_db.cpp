/*
 * Static calls find the scene's instance and read its entries or its owned set, which is opened on
 * awake or, if not held yet, on first use.
 */
#include "collection/animal_db.hpp"

#include <stdexcept>

#include "collection/owned_set.hpp"

namespace pinlock {

AnimalDB::AnimalDB(std::vector<Entry> entries) : m_entry(std::move(entries)) {}

void AnimalDB::SingletonAwake() { m_daoBuyed = OpenOwnedSet(KEY_BUYED, DEFAULT_OWNED, "AnimalDB", IsKnownAnimal); }

AnimalDB& AnimalDB::RequireInstance() {
  AnimalDB* db = Instance();
  if (db == nullptr) throw std::logic_error("the animal catalogue is used without an AnimalDB in the scene");
  return *db;
}

DAObjectSet<AnimalDB::Id>& AnimalDB::Buyed() {
  if (!m_daoBuyed) m_daoBuyed = OpenOwnedSet(KEY_BUYED, DEFAULT_OWNED, "AnimalDB", IsKnownAnimal);
  return *m_daoBuyed;
}

const std::vector<AnimalDB::Entry>& AnimalDB::GetAll() { return RequireInstance().m_entry; }

// There is no special case for none: it counts as owned only while the stored set holds it, as the
// default set does.
bool AnimalDB::IsBuy(Id id) { return RequireInstance().Buyed().Contain(id); }

void AnimalDB::FlagBuy(Id id) { RequireInstance().Buyed().Add(id); }

void AnimalDB::FlagBuy(Id id, DocumentBatch& batch) { RequireInstance().Buyed().Add(id, batch); }

}  // namespace pinlock
