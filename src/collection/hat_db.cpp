/*
 * Answers catalogue and ownership questions for hats. On awake the entries are indexed by id and
 * the owned set is opened; the static calls reach both through RequireInstance. Get uses the
 * index, GetAll and GetLockable keep the order of the vector, and FlagBuy adds to the owned set.
 */
#include "collection/hat_db.hpp"

#include <stdexcept>

#include "collection/owned_set.hpp"
#include "engine/log.hpp"

namespace pinlock {

HatDB::HatDB(std::vector<Entry> entries) : m_entries(std::move(entries)) {}

void HatDB::SingletonAwake() {
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    // emplace leaves an existing key alone, so Get keeps returning the first entry; the repeated
    // one stays in m_entries and is still listed by GetAll.
    if (!m_dicoEntries.emplace(m_entries[i].id, i).second) {
      engine::Log::Error("HatDB: " + MemberName(m_entries[i].id) + " has more than one entry; the first is kept");
    }
  }
  m_daoBuyed = OpenOwnedSet(KEY_BUYED, DEFAULT_OWNED, "HatDB", IsOwnableHat);
}

HatDB& HatDB::RequireInstance() {
  HatDB* db = Instance();
  if (db == nullptr) throw std::logic_error("the hat catalogue is used without a HatDB in the scene");
  return *db;
}

// Made at creation; a catalogue created before the user store opens it on first use.
DAObjectSet<Hat>& HatDB::Buyed() {
  if (!m_daoBuyed) m_daoBuyed = OpenOwnedSet(KEY_BUYED, DEFAULT_OWNED, "HatDB", IsOwnableHat);
  return *m_daoBuyed;
}

const std::vector<HatDB::Entry>& HatDB::GetAll() { return RequireInstance().m_entries; }

const HatDB::Entry& HatDB::Get(Hat hat) {
  HatDB& db = RequireInstance();
  const auto it = db.m_dicoEntries.find(hat);
  if (it == db.m_dicoEntries.end()) throw std::out_of_range("no hat entry for " + MemberName(hat));
  return db.m_entries[it->second];
}

std::vector<const HatDB::Entry*> HatDB::GetLockable() {
  // The pointers lead into m_entries and are good only as long as the catalogue object lives.
  std::vector<const Entry*> lockable;
  for (const Entry& entry : RequireInstance().m_entries) {
    if (entry.id != Hat::hat0None) lockable.push_back(&entry);
  }
  return lockable;
}

// The test for hat0None comes first, so that answer needs no catalogue in the scene, unlike
// FlagBuy, which throws without one even for hat0None.
bool HatDB::IsBuy(Hat hat) { return hat == Hat::hat0None || RequireInstance().Buyed().Contain(hat); }

void HatDB::FlagBuy(Hat hat) {
  HatDB& db = RequireInstance();
  if (hat != Hat::hat0None) db.Buyed().Add(hat);
}

void HatDB::FlagBuy(Hat hat, DocumentBatch& batch) {
  HatDB& db = RequireInstance();
  if (hat != Hat::hat0None) db.Buyed().Add(hat, batch);
}

const std::vector<Hat>& HatDB::Owned() { return Buyed().Items(); }

}  // namespace pinlock
