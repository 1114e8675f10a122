#pragma once

#include <memory>
#include <string>

#include "log/nbl.hpp"
#include "persistence/da_object_set.hpp"
#include "persistence/errors.hpp"
#include "persistence/user_db.hpp"

namespace pinlock {

// The owned set of a catalogue over the scene's user store. A stored set that cannot be read
// (damaged beyond its row check) is replaced by the default set, with an error in the log, so the
// shop keeps working. std::logic_error when the scene has no user store.
template <class T>
std::unique_ptr<DAObjectSet<T>> OpenOwnedSet(const char* key, T def, const char* owner) {
  UserDB* users = UserDB::Instance();
  if (users == nullptr) throw std::logic_error(std::string(owner) + " is used without a UserDB in the scene");
  UserDB::Engine& db = users->db();
  try {
    return std::make_unique<DAObjectSet<T>>(db, key, def);
  } catch (const FormatError& e) {
    if (const Nbl& l = Nbl::Get(owner); l.e()) l._e(std::string("unreadable owned set, reset: ") + e.what());
  } catch (const CipherError& e) {
    if (const Nbl& l = Nbl::Get(owner); l.e()) l._e(std::string("owned set does not decrypt, reset: ") + e.what());
  }
  DAObject<typename DAObjectSet<T>::Data>(db, key, {}).Set(typename DAObjectSet<T>::Data{{def}});
  return std::make_unique<DAObjectSet<T>>(db, key, def);
}

}  // namespace pinlock
