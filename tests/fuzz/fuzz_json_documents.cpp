// Stored JSON documents (dictionaries, lists, records): any text reads as a value, as nothing or as a
// FormatError; a value read writes back to a text that reads as the same value.
#include <cstdlib>

#include "fuzz_input.hpp"
#include "persistence/doc_value.hpp"
#include "persistence/document_dic.hpp"
#include "persistence/errors.hpp"
#include "ui/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  if (const auto value = pinlock::ParseJson(text)) {
    try {
      const std::string written = pinlock::WriteJson(*value);
      const auto again = pinlock::ParseJson(written);
      if (!again || pinlock::WriteJson(*again) != written) std::abort();
    } catch (const pinlock::FormatError&) {
      // a text in it is not UTF-8
    }
  }
  pinlock::DocumentDic document{text};
  for (const auto& [key, stored] : document.data()) {
    try {
      (void)document.GetDictionary(key, std::nullopt);
      (void)document.GetList(key, std::nullopt);
      (void)document.GetObject(key, pinlock::Settings{});
      (void)document.GetInt(key, 0);
      (void)document.GetFloat(key, 0.0f);
    } catch (const pinlock::FormatError&) {
    }
  }
  return 0;
}
