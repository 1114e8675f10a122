// The settings file: any text gives the sections or a DataFileError, and no error ever quotes the text
// (it holds the cipher keys and the secret).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analytics/analytics_settings.hpp"
#include "fuzz_input.hpp"
#include "persistence/persistence_settings.hpp"
#include "services/services_settings.hpp"

namespace {

// The first characters of every cipher key ("...Key": "value") and of the secret ("secret": value) in the
// text must never reach a message.
// The file's name and the field's path (the file's own words) may be named; they are taken out first.
bool Quotes(const pinlock::DataFileError& error, std::string_view text) {
  std::string message = error.what();
  for (const std::string& named : {error.file().string(), error.field()}) {
    if (const std::size_t at = named.empty() ? std::string::npos : message.find(named); at != std::string::npos) {
      message.erase(at, named.size());
    }
  }
  for (const std::string_view marker : {std::string_view("Key\""), std::string_view("\"secret\"")}) {
    for (std::size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + 1)) {
      std::size_t start = text.find_first_not_of(" \t\r\n", at + marker.size());
      if (start == std::string_view::npos || text[start] != ':') continue;
      start = text.find_first_not_of(" \t\r\n", start + 1);
      if (start != std::string_view::npos && text[start] == '"') ++start;
      const std::string_view value = text.substr(std::min(start, text.size()), 8);
      // Keys are letters and digits, the secret a signed number: other runs are the message's own words.
      const bool keyLike = std::all_of(value.begin(), value.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
      });
      if (value.size() == 8 && keyLike && message.find(value) != std::string::npos) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  try {
    const pinlock::SettingsFile file("settings.json", text);
    try {
      (void)pinlock::PersistenceSettings::From(file);
    } catch (const pinlock::DataFileError&) {
    }
    try {
      (void)pinlock::ServicesSettings::From(file);
    } catch (const pinlock::DataFileError&) {
    }
    try {
      (void)pinlock::AnalyticsSettings::From(file);
    } catch (const pinlock::DataFileError&) {
    }
  } catch (const pinlock::DataFileError& e) {
    if (Quotes(e, text)) {
      std::fprintf(stderr, "the error quotes the file: %s\n", e.what());
      std::abort();
    }
  }
  return 0;
}
