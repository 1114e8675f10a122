#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "log/nbl.hpp"
#include "persistence/da.hpp"
#include "persistence/errors.hpp"
#include "persistence/user_db.hpp"

namespace pinlock {

// An accessor of a reducer family over the scene's user store: made on first use, and made again
// whenever the scene's user store is another one (a new scene, a test).
template <class A>
class UserStoreAccessor {
 public:
  template <class Make>
  A& Get(const char* owner, Make make) {
    UserDB* users = UserDB::Instance();
    if (users == nullptr) throw std::logic_error(std::string(owner) + " is used without a UserDB in the scene");
    UserDB::Engine& db = users->db();
    if (!accessor_ || boundTo_ != &db) {
      accessor_ = make(static_cast<IDocumentDA&>(db));
      boundTo_ = &db;
    }
    return *accessor_;
  }

 private:
  std::unique_ptr<A> accessor_;
  const IDocumentDA* boundTo_ = nullptr;
};

// The stored value, or the default when the stored text is damaged beyond its row check: a bad
// value must not keep the game from starting. The failure is logged on the owner's tag.
template <class T>
T ReadOrDefault(const DA<T>& dao, const char* owner) {
  try {
    return dao.Value();
  } catch (const FormatError& e) {
    if (const Nbl& l = Nbl::Get(owner); l.e()) l._e("unreadable " + dao.key() + ", using the default: " + e.what());
  } catch (const CipherError& e) {
    if (const Nbl& l = Nbl::Get(owner); l.e()) l._e(dao.key() + " does not decrypt, using the default: " + e.what());
  }
  return dao.defaultVal();
}

}  // namespace pinlock
