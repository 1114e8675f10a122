#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/data_type.hpp"
#include "persistence/doc_value.hpp"
#include "persistence/document_object.hpp"

namespace pinlock {

// Typed reads of a document. Every document answers with the same text forms, so a value reads back
// the same from the save table as from a dictionary in memory. Each getter returns `def` when the
// key has no value of that type.
class IDocumentDAGet {
 public:
  virtual ~IDocumentDAGet() = default;

  // The text form stored under the key for this type, or nothing.
  [[nodiscard]] virtual std::optional<std::string> Get(std::string_view key, DataType type) = 0;
  [[nodiscard]] virtual bool HasKey(std::string_view key) = 0;

  [[nodiscard]] std::string GetString(std::string_view key, std::string_view def);
  // The number getters throw FormatError when the stored text is not such a number.
  [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t def);
  [[nodiscard]] std::int64_t GetLong(std::string_view key, std::int64_t def);
  [[nodiscard]] float GetFloat(std::string_view key, float def);
  // True exactly when the stored text is "1".
  [[nodiscard]] bool GetBoolean(std::string_view key, bool def);
  // No dictionary (not `def`) when the stored text is not a JSON object.
  [[nodiscard]] std::optional<Dictionary> GetDictionary(std::string_view key, std::optional<Dictionary> def);
  // No list (not `def`) when the stored text is not a JSON array.
  [[nodiscard]] std::optional<List> GetList(std::string_view key, std::optional<List> def);
  // Throws FormatError when the stored text does not fit T.
  template <DocumentObject T>
  [[nodiscard]] T GetObject(std::string_view key, const T& def) {
    auto text = Get(key, DataType::Dictionary);
    if (!text) return def;
    return ReadObject<T>(*text);
  }
};

// Typed writes. Derived documents that override `Set(key, data, type)` bring the overloads in with
// `using IDocumentDASet::Set;`.
class IDocumentDASet {
 public:
  virtual ~IDocumentDASet() = default;

  // Stores `data` as the text form of `type`; no data is stored as no value (NULL).
  virtual void Set(std::string_view key, std::optional<std::string_view> data, DataType type) = 0;
  virtual void RemoveAll() = 0;

  void Set(std::string_view key, std::string_view data) { Set(key, std::optional(data), DataType::String); }
  void Set(std::string_view key, const std::string& data) { Set(key, std::string_view(data)); }
  void Set(std::string_view key, const char* data) { Set(key, std::string_view(data)); }
  void Set(std::string_view key, std::int32_t data);
  void Set(std::string_view key, std::int64_t data);
  void Set(std::string_view key, float data);
  void Set(std::string_view key, bool data);
  void Set(std::string_view key, const Dictionary& data);
  void Set(std::string_view key, const List& data);
  template <DocumentObject T>
  void Set(std::string_view key, const T& data) {
    const std::string text = WriteObject(data);
    Set(key, std::optional<std::string_view>(text), DataType::Dictionary);
  }
};

// The stored text of a key whatever its type, for moving values between stores unchanged.
class IDocumentRawAccess {
 public:
  virtual ~IDocumentRawAccess() = default;
  [[nodiscard]] virtual std::optional<std::string> GetRawString(std::string_view key) = 0;
  virtual void SetRawString(std::string_view key, std::string_view rawVal, DataType type) = 0;
};

class IDocumentDA : public IDocumentDAGet, public IDocumentDASet, public IDocumentRawAccess {};

}  // namespace pinlock
