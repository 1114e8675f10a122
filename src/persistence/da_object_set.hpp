#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "persistence/da.hpp"
#include "persistence/document_batch.hpp"
#include "persistence/errors.hpp"

namespace pinlock {

// A set of values kept in memory and stored whole as {"list":[...]} under one key. The document is
// read once, at creation; writes through other objects to the same key after that are not seen here,
// and the next Add replaces them with this set.
//
// One bad element costs only itself: elements that cannot be read as T (or that `keep` refuses) are
// dropped and counted in `dropped()`, the others kept. A stored value that is not such a list at all
// (not JSON, no "list" array) is a FormatError, as is a text that does not decrypt (CipherError).
template <class T>
class DAObjectSet {
 public:
  // The stored record.
  struct Data {
    std::vector<T> list;
    static constexpr auto DocumentFields() { return std::tuple{DocumentField{"list", &Data::list}}; }
  };
  using Keep = std::function<bool(const T&)>;

  // Starts as {def} when nothing is stored.
  DAObjectSet(IDocumentDA& db, std::string key, T def, Keep keep = {})
      : DAObjectSet(db, std::move(key), Data{{std::move(def)}}, std::move(keep)) {}
  // Starts empty when nothing is stored.
  DAObjectSet(IDocumentDA& db, std::string key) : DAObjectSet(db, std::move(key), Data{}, {}) {}

  [[nodiscard]] bool Contain(const T& item) const { return m_cache.contains(item); }

  // Adds the item and writes the whole set, in order of first insertion; also when it was there already.
  void Add(const T& item) {
    Remember(item);
    m_dao.Set(Data{m_order});
  }
  // Puts the write of the set with `item` into `batch`; this set holds the item once the batch is committed.
  void Add(const T& item, DocumentBatch& batch) {
    std::vector<T> next = m_order;
    if (!m_cache.contains(item)) next.push_back(item);
    m_dao.SetIn(batch, Data{std::move(next)});
    batch.AfterCommit([this, item] { Remember(item); });
  }
  // Writes the set as it is in memory (after elements were dropped).
  void Rewrite() { m_dao.Set(Data{m_order}); }

  // The items in order of first insertion: the stored order, then the added ones.
  [[nodiscard]] const std::vector<T>& Items() const noexcept { return m_order; }
  // Stored elements left out when the set was read.
  [[nodiscard]] std::int32_t dropped() const noexcept { return m_dropped; }

 private:
  DAObjectSet(IDocumentDA& db, std::string key, Data def, Keep keep) : m_dao(db, std::move(key), std::move(def)) {
    const auto text = db.Get(m_dao.key(), DataType::Dictionary);
    if (!text) {
      for (const T& item : m_dao.defaultVal().list) Remember(item);
      return;
    }
    const auto parsed = ParseJson(*text);
    const DocValue* list = nullptr;
    if (parsed && parsed->is_object()) {
      const auto found = parsed->find("list");
      if (found != parsed->end() && found->is_array()) list = &*found;
    }
    if (list == nullptr) throw FormatError("stored " + m_dao.key() + " is not an owned list");
    for (const DocValue& element : *list) {
      T item{};
      try {
        if (element.is_null()) throw FormatError("no value");
        detail::FromDocValue(element, item, "list");
      } catch (const FormatError&) {
        ++m_dropped;
        continue;
      }
      if (keep && !keep(item)) {
        ++m_dropped;
        continue;
      }
      Remember(item);
    }
  }

  void Remember(const T& item) {
    if (m_cache.insert(item).second) m_order.push_back(item);
  }

  DAObject<Data> m_dao;
  std::unordered_set<T> m_cache;
  std::vector<T> m_order;
  std::int32_t m_dropped = 0;
};

}  // namespace pinlock
