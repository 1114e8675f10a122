#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "persistence/da.hpp"
#include "persistence/date_time.hpp"
#include "persistence/number_format.hpp"

namespace pinlock {

// An enumeration used as a DAPrefix key provides its members' names through
// `std::string_view EnumMemberName(E value)`, found next to the enumeration.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumMemberName(e) } -> std::convertible_to<std::string_view>;
};

// A dictionary of values stored as one JSON object under one key and addressed by a second key.
// The dictionary is read at creation (and at ImportRaw) and answered from memory; every Set writes
// the whole of it. Holds the document, which must outlive it.
template <class T>
class DAPrefix {
 public:
  virtual ~DAPrefix() = default;

  // The entry's key is the prefix's text: decimal for numbers, the member name for enumerations,
  // the text itself for texts.
  template <class D>
  void Set(const D& prefix, const T& data) {
    m_all[KeyText(prefix)] = FromTypeToStr(data);
    m_db->Set(m_dataKey, m_all);
  }

  // The entry, or the default when there is none.
  template <class D>
  [[nodiscard]] T Get(const D& suffix) const {
    const auto found = m_all.find(KeyText(suffix));
    if (found == m_all.end()) return m_defaultData;
    // The game stores only texts here; any other JSON value is read from its JSON text.
    if (found->second.is_string()) return FromStrToType(found->second.template get_ref<const std::string&>());
    return FromStrToType(WriteJson(found->second));
  }

  // The live dictionary itself.
  [[nodiscard]] const Dictionary& Export() const noexcept { return m_all; }
  [[nodiscard]] std::optional<std::string> ExportRaw() const { return m_db->GetRawString(m_dataKey); }
  void ImportRaw(std::string_view data) {
    m_db->SetRawString(m_dataKey, data, DataType::Dictionary);
    Load();
  }

  [[nodiscard]] const std::string& dataKey() const noexcept { return m_dataKey; }

 protected:
  DAPrefix(IDocumentDA& db, std::string dataKey, T def)
      : m_dataKey(std::move(dataKey)), m_defaultData(std::move(def)), m_db(&db) {
    Load();
  }

  [[nodiscard]] virtual std::string FromTypeToStr(const T& data) const = 0;
  [[nodiscard]] virtual T FromStrToType(std::string_view data) const = 0;

  std::string m_dataKey;
  T m_defaultData;
  IDocumentDA* m_db;
  Dictionary m_all;

 private:
  // A stored text that is not a JSON object starts an empty dictionary; the next Set replaces it.
  void Load() { m_all = m_db->GetDictionary(m_dataKey, Dictionary{}).value_or(Dictionary{}); }

  template <class D>
  [[nodiscard]] static std::string KeyText(const D& key) {
    if constexpr (std::is_convertible_v<const D&, std::string_view>) {
      return std::string(std::string_view(key));
    } else if constexpr (std::is_same_v<D, bool>) {
      static_assert(sizeof(D) == 0, "a boolean is not a DAPrefix key");
    } else if constexpr (std::is_integral_v<D>) {
      return NumberFormat::FormatInt(static_cast<std::int64_t>(key));
    } else if constexpr (std::is_enum_v<D>) {
      static_assert(NamedEnum<D>, "give the enumeration a std::string_view EnumMemberName(E) next to it");
      return std::string(EnumMemberName(key));
    } else {
      static_assert(sizeof(D) == 0, "a DAPrefix key is a number, an enumeration value or a text");
    }
  }
};

class DAPrefixBoolean final : public DAPrefix<bool> {
 public:
  DAPrefixBoolean(IDocumentDA& db, std::string prefix, bool def) : DAPrefix(db, std::move(prefix), def) {}

 protected:
  [[nodiscard]] std::string FromTypeToStr(const bool& data) const override { return data ? "1" : "0"; }
  [[nodiscard]] bool FromStrToType(std::string_view data) const override { return data == "1"; }
};

class DAPrefixInt final : public DAPrefix<std::int32_t> {
 public:
  DAPrefixInt(IDocumentDA& db, std::string prefix, std::int32_t def) : DAPrefix(db, std::move(prefix), def) {}

 protected:
  [[nodiscard]] std::string FromTypeToStr(const std::int32_t& data) const override {
    return NumberFormat::FormatInt(data);
  }
  [[nodiscard]] std::int32_t FromStrToType(std::string_view data) const override {
    return NumberFormat::TryParseInt32(data).value_or(m_defaultData);
  }
};

class DAPrefixDateTime final : public DAPrefix<DateTime> {
 public:
  DAPrefixDateTime(IDocumentDA& db, std::string prefix, DateTime def) : DAPrefix(db, std::move(prefix), def) {}

 protected:
  [[nodiscard]] std::string FromTypeToStr(const DateTime& data) const override {
    return NumberFormat::FormatInt(ToTimestamp(data));
  }
  // std::out_of_range for a number outside the years 1 to 9999.
  [[nodiscard]] DateTime FromStrToType(std::string_view data) const override {
    const auto timestamp = NumberFormat::TryParseInt64(data);
    return timestamp ? ToDateTime(*timestamp) : m_defaultData;
  }
};

template <DocumentObject T>
class DAPrefixObject final : public DAPrefix<T> {
 public:
  DAPrefixObject(IDocumentDA& db, std::string prefix, T def) : DAPrefix<T>(db, std::move(prefix), std::move(def)) {}

 protected:
  [[nodiscard]] std::string FromTypeToStr(const T& data) const override { return WriteObject(data); }
  // FormatError when the entry's text does not fit T.
  [[nodiscard]] T FromStrToType(std::string_view data) const override { return ReadObject<T>(data); }
};

}  // namespace pinlock
