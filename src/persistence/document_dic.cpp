/*
 * Reads and writes go through one pointer, which leads to the object's own map or to a caller's,
 * so the methods need not know which. The type argument is ignored both ways: writing a key under
 * another type replaces its one text.
 */
#include "persistence/document_dic.hpp"

namespace pinlock {

DocumentDic::DocumentDic() = default;

DocumentDic::DocumentDic(std::string_view str) {
  // Text such as [1] parses but is no object, so own_ stays empty.
  if (auto parsed = ParseJson(str); parsed && parsed->is_object())
    own_ = ToDicStringString(parsed->get_ptr<Dictionary*>());
}

DocumentDic::DocumentDic(TextDictionary& data) : m_data(&data) {}

DocumentDic::DocumentDic(const Dictionary& data) : own_(ToDicStringString(&data)) {}

TextDictionary DocumentDic::ToDicStringString(const Dictionary* data) {
  TextDictionary result;
  if (data == nullptr) return result;
  result.reserve(data->size());
  for (const auto& [key, value] : *data) result[key] = WriteJson(value);
  return result;
}

std::optional<std::string> DocumentDic::Get(std::string_view key, DataType) {
  // The map is searched by string, so the view is copied into one first.
  const auto found = m_data->find(std::string(key));
  if (found == m_data->end()) return std::nullopt;
  return found->second;
}

bool DocumentDic::HasKey(std::string_view key) { return m_data->contains(std::string(key)); }

void DocumentDic::Set(std::string_view key, std::optional<std::string_view> data, DataType) {
  // A dictionary of texts has no "no value": it is kept as empty text.
  (*m_data)[std::string(key)] = std::string(data.value_or(std::string_view()));
}

void DocumentDic::RemoveAll() {
  own_ = TextDictionary();
  m_data = &own_;
}

}  // namespace pinlock
