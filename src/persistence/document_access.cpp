/*
 * Turns typed values into the text forms a document stores, and back. Getters fetch text through
 * the virtual Get and setters hand theirs to the virtual three-argument Set, so a derived document
 * supplies just the storage. Each getter asks for the same type tag that its setter writes.
 */
#include "persistence/document_access.hpp"

#include "persistence/number_format.hpp"

namespace pinlock {

std::string IDocumentDAGet::GetString(std::string_view key, std::string_view def) {
  auto text = Get(key, DataType::String);
  return text ? std::move(*text) : std::string(def);
}

std::int32_t IDocumentDAGet::GetInt(std::string_view key, std::int32_t def) {
  const auto text = Get(key, DataType::Integer);
  return text ? NumberFormat::ParseInt32(*text) : def;
}

std::int64_t IDocumentDAGet::GetLong(std::string_view key, std::int64_t def) {
  const auto text = Get(key, DataType::Long);
  return text ? NumberFormat::ParseInt64(*text) : def;
}

float IDocumentDAGet::GetFloat(std::string_view key, float def) {
  const auto text = Get(key, DataType::Float);
  return text ? NumberFormat::ParseFloat(*text) : def;
}

bool IDocumentDAGet::GetBoolean(std::string_view key, bool def) {
  const auto text = Get(key, DataType::Boolean);
  // Other text, such as "true", reads as false; `def` is used just for an absent value.
  return text ? *text == "1" : def;
}

std::optional<Dictionary> IDocumentDAGet::GetDictionary(std::string_view key, std::optional<Dictionary> def) {
  const auto text = Get(key, DataType::Dictionary);
  if (!text) return def;
  auto parsed = ParseJson(*text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  // The is_object check above guarantees a non-null pointer; the members are moved out of the
  // local value instead of copied.
  return std::move(*parsed->get_ptr<Dictionary*>());
}

std::optional<List> IDocumentDAGet::GetList(std::string_view key, std::optional<List> def) {
  const auto text = Get(key, DataType::List);
  if (!text) return def;
  auto parsed = ParseJson(*text);
  if (!parsed || !parsed->is_array()) return std::nullopt;
  return std::move(*parsed->get_ptr<List*>());
}

void IDocumentDASet::Set(std::string_view key, std::int32_t data) {
  const std::string text = NumberFormat::FormatInt(data);
  // The view borrows `text`, which lives until this call returns.
  Set(key, std::optional<std::string_view>(text), DataType::Integer);
}

void IDocumentDASet::Set(std::string_view key, std::int64_t data) {
  const std::string text = NumberFormat::FormatInt(data);
  // Long is a separate tag from Integer, so GetInt does not ask for a value stored here.
  Set(key, std::optional<std::string_view>(text), DataType::Long);
}

void IDocumentDASet::Set(std::string_view key, float data) {
  const std::string text = NumberFormat::FormatFloat(data);
  Set(key, std::optional<std::string_view>(text), DataType::Float);
}

void IDocumentDASet::Set(std::string_view key, bool data) {
  Set(key, std::optional<std::string_view>(data ? "1" : "0"), DataType::Boolean);
}

void IDocumentDASet::Set(std::string_view key, const Dictionary& data) {
  // WriteJson throws on text that is not UTF-8 before Set is called, so nothing is stored then.
  const std::string text = WriteJson(DocValue(data));
  Set(key, std::optional<std::string_view>(text), DataType::Dictionary);
}

void IDocumentDASet::Set(std::string_view key, const List& data) {
  const std::string text = WriteJson(DocValue(data));
  Set(key, std::optional<std::string_view>(text), DataType::List);
}

}  // namespace pinlock
