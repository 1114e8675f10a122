#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rx/subject.hpp"
#include "persistence/data_file.hpp"

namespace pinlock {

// Stand-in for the phone's localization library: a fixed-order language list with a disabled
// flag per language (lang/languages.json) and one JSON object of terms per language
// (lang/<name>.json). Languages are named by the three-letter codes the settings store.
//
// A term missing in the current language falls back to the first language, then to the key itself.
// Main thread only.
class Localization {
 public:
  struct Language {
    std::string name;         // "eng"
    std::string displayName;  // "English", in the language itself
    bool disabled = false;
  };
  using Terms = std::map<std::string, std::string, std::less<>>;

  static constexpr DataLimit kMaxFileBytes{1024 * 1024, "Localization::kMaxFileBytes"};  // each file
  static constexpr DataLimit kMaxLanguages{32, "Localization::kMaxLanguages"};
  static constexpr DataLimit kMaxTerms{4096, "Localization::kMaxTerms"};  // per language

  Localization() = default;
  // In-memory data, for tests and tools; `terms` is keyed by language name. The first enabled
  // language becomes current.
  Localization(std::vector<Language> languages, std::map<std::string, Terms> terms);

  // Reads `folder`/languages.json and each language's term file. DataFileError on bad data.
  [[nodiscard]] static Localization LoadFolder(const std::filesystem::path& folder);

  // The one the game uses; empty until the game loads its data into it.
  [[nodiscard]] static Localization& Shared();
  // Loads the game's translations (lang/ in the designer data folder) into Shared().
  static void LoadGameData();
  // Replaces the data, keeping the current language when the new data still has it enabled.
  void Replace(Localization other);

  [[nodiscard]] const std::vector<Language>& languages() const noexcept { return languages_; }
  // Names in list order; disabled languages left out unless asked for.
  [[nodiscard]] std::vector<std::string> GetAllLanguages(bool skipDisabled = true) const;
  // Every term key, in the first language's file order followed by keys only other languages have.
  [[nodiscard]] const std::vector<std::string>& GetTermsList() const noexcept { return termKeys_; }
  [[nodiscard]] bool HasTerm(std::string_view key, std::string_view language) const;

  [[nodiscard]] std::string Translate(std::string_view key) const { return Translate(key, current_); }
  [[nodiscard]] std::string Translate(std::string_view key, std::string_view language) const;

  [[nodiscard]] const std::string& CurrentLanguage() const noexcept { return current_; }
  // False (and nothing changes) when the language is unknown or disabled.
  bool SetCurrentLanguage(std::string_view name);
  // The new language's name after each change.
  [[nodiscard]] engine::Observable<std::string> LanguageChanged() const { return changed_.AsObservable(); }

 private:
  [[nodiscard]] const Terms* TermsOf(std::string_view language) const;
  void IndexKeys();

  std::vector<Language> languages_;
  std::map<std::string, Terms, std::less<>> terms_;
  std::vector<std::string> termKeys_;
  std::string current_;
  engine::Subject<std::string> changed_;
};

}  // namespace pinlock
