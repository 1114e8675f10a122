#pragma once

#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "persistence/da.hpp"

namespace pinlock {

// A set of values kept in memory and stored whole as {"list":[...]} under one key. The document is
// read once, at creation; writes through other objects to the same key after that are not seen here,
// and the next Add replaces them with this set.
template <class T>
class DAObjectSet {
 public:
  // The stored record.
  struct Data {
    std::vector<T> list;
    static constexpr auto DocumentFields() { return std::tuple{DocumentField{"list", &Data::list}}; }
  };

  // Starts as {def} when nothing valid is stored.
  DAObjectSet(IDocumentDA& db, std::string key, T def) : DAObjectSet(db, std::move(key), Data{{std::move(def)}}) {}
  // Starts empty when nothing valid is stored.
  DAObjectSet(IDocumentDA& db, std::string key) : DAObjectSet(db, std::move(key), Data{}) {}

  [[nodiscard]] bool Contain(const T& item) const { return m_cache.contains(item); }

  // Adds the item and writes the whole set, in order of first insertion; also when it was there already.
  void Add(const T& item) {
    if (m_cache.insert(item).second) m_order.push_back(item);
    m_dao.Set(Data{m_order});
  }

  // The items in order of first insertion: the stored order, then the added ones.
  [[nodiscard]] const std::vector<T>& Items() const noexcept { return m_order; }

 private:
  DAObjectSet(IDocumentDA& db, std::string key, Data def) : m_dao(db, std::move(key), std::move(def)) {
    for (const T& item : m_dao.Value().list) {
      if (m_cache.insert(item).second) m_order.push_back(item);
    }
  }

  DAObject<Data> m_dao;
  std::unordered_set<T> m_cache;
  std::vector<T> m_order;
};

}  // namespace pinlock
