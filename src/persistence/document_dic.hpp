#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "persistence/document_access.hpp"

namespace pinlock {

using TextDictionary = std::unordered_map<std::string, std::string>;

// A document in memory: key to the value's text form, one value per key whatever its type.
// Reads back exactly as the save table would. Main thread only.
class DocumentDic : public IDocumentDAGet, public IDocumentDASet {
 public:
  DocumentDic();
  // From the text of a JSON object (every member's JSON text becomes its value); any other text
  // gives an empty document.
  explicit DocumentDic(std::string_view str);
  // Over the caller's dictionary itself, not a copy: writes show there, and the caller's changes here.
  explicit DocumentDic(TextDictionary& data);
  explicit DocumentDic(const Dictionary& data);

  // Every value as its compact JSON text: texts keep their quotes.
  [[nodiscard]] static TextDictionary ToDicStringString(const Dictionary* data);
  [[nodiscard]] static TextDictionary ToDicStringString(const Dictionary& data) { return ToDicStringString(&data); }

  [[nodiscard]] std::optional<std::string> Get(std::string_view key, DataType type) override;
  [[nodiscard]] bool HasKey(std::string_view key) override;
  using IDocumentDASet::Set;
  void Set(std::string_view key, std::optional<std::string_view> data, DataType type) override;
  // Starts a new empty dictionary; one handed in at creation keeps its entries and is let go.
  void RemoveAll() override;

  [[nodiscard]] const TextDictionary& data() const noexcept { return *m_data; }

 private:
  TextDictionary own_;
  TextDictionary* m_data = &own_;
};

}  // namespace pinlock
