#include "collection/hat_db.hpp"

#include <stdexcept>

#include "collection/owned_set.hpp"
#include "engine/log.hpp"

namespace pinlock {

HatDB::HatDB(std::vector<Entry> entries) : m_entries(std::move(entries)) {}

void HatDB::SingletonAwake() {
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (!m_dicoEntries.emplace(m_entries[i].id, i).second) {
      engine::Log::Error("HatDB: " + MemberName(m_entries[i].id) + " has more than one entry; the first is kept");
    }
  }
  m_daoBuyed = OpenOwnedSet(KEY_BUYED, DEFAULT_OWNED, "HatDB");
}

HatDB& HatDB::RequireInstance() {
  HatDB* db = Instance();
  if (db == nullptr) throw std::logic_error("the hat catalogue is used without a HatDB in the scene");
  return *db;
}

// Made at creation; a catalogue created before the user store opens it on first use.
DAObjectSet<Hat>& HatDB::Buyed() {
  if (!m_daoBuyed) m_daoBuyed = OpenOwnedSet(KEY_BUYED, DEFAULT_OWNED, "HatDB");
  return *m_daoBuyed;
}

const std::vector<HatDB::Entry>& HatDB::GetAll() { return RequireInstance().m_entries; }

const HatDB::Entry& HatDB::Get(Hat hat) {
  HatDB& db = RequireInstance();
  const auto it = db.m_dicoEntries.find(hat);
  if (it == db.m_dicoEntries.end()) throw std::out_of_range("no hat entry for " + MemberName(hat));
  return db.m_entries[it->second];
}

bool HatDB::IsBuy(Hat hat) { return RequireInstance().Buyed().Contain(hat); }

void HatDB::FlagBuy(Hat hat) { RequireInstance().Buyed().Add(hat); }

const std::vector<Hat>& HatDB::Owned() { return Buyed().Items(); }

}  // namespace pinlock
