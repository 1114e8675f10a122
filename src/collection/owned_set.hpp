#pragma once

#include <memory>
#include <string>

#include "log/nbl.hpp"
#include "persistence/da_object_set.hpp"
#include "persistence/errors.hpp"
#include "persistence/user_db.hpp"

namespace pinlock {

// The owned set of a catalogue over the scene's user store. Damage stays local: elements that cannot
// be read, or are no item of the catalogue (`keep`), are dropped and the rest kept; a stored value that
// is no owned list at all is replaced by the default set. Either way one error goes to the log and the
// repaired set is written once, so the shop keeps working. std::logic_error when the scene has no user
// store.
template <class T>
std::unique_ptr<DAObjectSet<T>> OpenOwnedSet(const char* key, T def, const char* owner,
                                             typename DAObjectSet<T>::Keep keep) {
  UserDB* users = UserDB::Instance();
  if (users == nullptr) throw std::logic_error(std::string(owner) + " is used without a UserDB in the scene");
  UserDB::Engine& db = users->db();
  try {
    auto set = std::make_unique<DAObjectSet<T>>(db, key, def, keep);
    if (set->dropped() > 0) {
      if (const Nbl& l = Nbl::Get(owner); l.e())
        l._e("owned set held " + std::to_string(set->dropped()) + " unreadable item(s), dropped; the others are kept");
      set->Rewrite();
    }
    return set;
  } catch (const FormatError& e) {
    if (const Nbl& l = Nbl::Get(owner); l.e()) l._e(std::string("unreadable owned set, reset: ") + e.what());
  } catch (const CipherError& e) {
    if (const Nbl& l = Nbl::Get(owner); l.e()) l._e(std::string("owned set does not decrypt, reset: ") + e.what());
  }
  DAObject<typename DAObjectSet<T>::Data>(db, key, {}).Set(typename DAObjectSet<T>::Data{{def}});
  return std::make_unique<DAObjectSet<T>>(db, key, def, keep);
}

}  // namespace pinlock
