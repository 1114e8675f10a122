#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "persistence/data_type_helper.hpp"
#include "persistence/document_access.hpp"

namespace pinlock {

// One value under one key of a document, with its type and default. Owners make one per stored
// value, once, and read `Value()` and write `Set()` through it; every call goes to the document.
// Holds the document, which must outlive it.
template <class T>
class DA {
 public:
  virtual ~DA() = default;

  virtual void Set(const T& data) = 0;
  // Stores a text taken from `Export()` unchanged, under this accessor's type.
  virtual void Import(std::string_view data) { m_db->SetRawString(m_key, data, m_type); }
  // The stored value, or the default when the key has no valid value of this type.
  [[nodiscard]] virtual T Get() const = 0;

  [[nodiscard]] T Value() const { return Get(); }
  // Puts the write of `data` under this key into a batch (or any other writer) instead of the document.
  void SetIn(IDocumentDASet& batch, const T& data) const { batch.Set(m_key, data); }
  // The decrypted stored text of the key, or nothing.
  [[nodiscard]] std::optional<std::string> Export() const { return m_db->GetRawString(m_key); }

  [[nodiscard]] const std::string& key() const noexcept { return m_key; }
  [[nodiscard]] const T& defaultVal() const noexcept { return m_defaultVal; }
  [[nodiscard]] DataType type() const noexcept { return m_type; }

 protected:
  DA(IDocumentDA& db, std::string key, T def, DataType type)
      : m_key(std::move(key)), m_defaultVal(std::move(def)), m_db(&db), m_type(type) {}

  std::string m_key;
  T m_defaultVal;
  IDocumentDA* m_db;
  DataType m_type;
};

class DABool final : public DA<bool> {
 public:
  DABool(IDocumentDA& db, std::string key, bool def) : DA(db, std::move(key), def, DataTypeHelper::Get(def)) {}
  // Stored as "1" or "0".
  void Set(const bool& data) override { m_db->Set(m_key, data); }
  [[nodiscard]] bool Get() const override { return m_db->GetBoolean(m_key, m_defaultVal); }
};

class DAInt final : public DA<std::int32_t> {
 public:
  DAInt(IDocumentDA& db, std::string key, std::int32_t def) : DA(db, std::move(key), def, DataTypeHelper::Get(def)) {}
  void Set(const std::int32_t& data) override { m_db->Set(m_key, data); }
  // FormatError when the stored text is not a 32-bit integer.
  [[nodiscard]] std::int32_t Get() const override { return m_db->GetInt(m_key, m_defaultVal); }
};

class DALong final : public DA<std::int64_t> {
 public:
  DALong(IDocumentDA& db, std::string key, std::int64_t def) : DA(db, std::move(key), def, DataTypeHelper::Get(def)) {}
  void Set(const std::int64_t& data) override { m_db->Set(m_key, data); }
  // FormatError when the stored text is not a 64-bit integer.
  [[nodiscard]] std::int64_t Get() const override { return m_db->GetLong(m_key, m_defaultVal); }
};

class DAString final : public DA<std::string> {
 public:
  DAString(IDocumentDA& db, std::string key, std::string def)
      : DA(db, std::move(key), std::move(def), DataType::String) {}
  void Set(const std::string& data) override { m_db->Set(m_key, data); }
  [[nodiscard]] std::string Get() const override { return m_db->GetString(m_key, m_defaultVal); }
};

// A record or an enumeration value, stored as its JSON under `Dictionary`.
template <DocumentObject T>
class DAObject final : public DA<T> {
 public:
  DAObject(IDocumentDA& db, std::string key, T def) : DA<T>(db, std::move(key), std::move(def), FindDataType()) {}
  void Set(const T& data) override { this->m_db->Set(this->m_key, data); }
  // FormatError when the stored text does not fit T.
  [[nodiscard]] T Get() const override { return this->m_db->template GetObject<T>(this->m_key, this->m_defaultVal); }
  [[nodiscard]] static constexpr DataType FindDataType() noexcept { return DataType::Dictionary; }
};

}  // namespace pinlock
