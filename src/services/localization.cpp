/*
 * Holds the translated terms per language and answers lookups in the current one. LoadFolder reads
 * the language list and term files into a separate object, and Replace moves that into the shared
 * instance, so a failed load leaves the shared data as it was. The language list's order matters:
 * its first entry is the fallback for missing terms, and its first enabled entry is the default
 * language.
 */
#include "services/localization.hpp"

#include <algorithm>
#include <set>

#include "engine/log.hpp"
#include "persistence/data_file.hpp"
#include "persistence/data_folder.hpp"

namespace pinlock {
namespace {

bool IsLanguageCode(std::string_view name) {
  return name.size() == 3 && std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

Localization::Localization(std::vector<Language> languages, std::map<std::string, Terms> terms)
    : languages_(std::move(languages)) {
  // The member map has a transparent comparator, which makes it a different type from the
  // parameter, so entries are moved one by one.
  for (auto& [name, t] : terms) terms_.emplace(name, std::move(t));
  // Needs both the languages and their terms in place, as it walks the list and looks each one up.
  IndexKeys();
  const auto enabled = GetAllLanguages();
  if (!enabled.empty()) current_ = enabled.front();
}

Localization Localization::LoadFolder(const std::filesystem::path& folder) {
  const DataFile list = DataFile::Read(folder / "languages.json", kMaxFileBytes);
  std::vector<Language> languages;
  std::map<std::string, Terms> terms;
  std::vector<std::string> order;  // file order of the first language's keys
  std::set<std::string> seen;
  const DataField entries = list.root()["languages"];
  for (const DataField& e : entries.Items(kMaxLanguages)) {
    std::string name = e["name"].Text();
    // Checked before the name becomes part of a file name: "eng" passes, "en" and "ENG" fail.
    if (!IsLanguageCode(name)) e["name"].Fail("must be a three-letter lower-case language code");
    Language language{std::move(name), e["displayName"].Text(), e.Has("disabled") && e["disabled"].Bool()};
    if (!seen.insert(language.name).second) e["name"].Fail("repeats " + language.name);

    const DataFile termFile = DataFile::Read(folder / (language.name + ".json"), kMaxFileBytes);
    Terms own;
    for (const auto& [key, value] : termFile.root().Members(kMaxTerms)) {
      own.emplace(key, value.Text());
      // The language is appended only after this loop, so the list is empty just while the first
      // language's keys are read.
      if (languages.empty()) order.push_back(key);
    }
    terms.emplace(language.name, std::move(own));
    languages.push_back(std::move(language));
  }

  Localization loaded(std::move(languages), std::move(terms));
  // The term list follows the first language's file order (translators read it in that order).
  for (const auto& key : loaded.termKeys_) {
    // Adds keys the first language lacks: file order b, a with indexed keys a, b, c becomes b, a,
    // c.
    if (std::find(order.begin(), order.end(), key) == order.end()) order.push_back(key);
  }
  loaded.termKeys_ = std::move(order);
  for (const auto& language : loaded.languages_) {
    if (language.disabled) continue;
    for (const auto& key : loaded.termKeys_) {
      // A gap is only logged, because Translate can still fall back.
      if (!loaded.HasTerm(key, language.name)) {
        engine::Log::Warning("localization: " + language.name + " has no term " + key);
      }
    }
  }
  return loaded;
}

Localization& Localization::Shared() {
  static Localization shared;
  return shared;
}

void Localization::LoadGameData() { Shared().Replace(LoadFolder(AssetsFolder() / "lang")); }

void Localization::Replace(Localization other) {
  // Copied before the data is overwritten, to decide below whether the language survives and
  // whether observers must hear of a change.
  const std::string previous = current_;
  languages_ = std::move(other.languages_);
  terms_ = std::move(other.terms_);
  termKeys_ = std::move(other.termKeys_);
  const auto enabled = GetAllLanguages();
  const bool keep = std::find(enabled.begin(), enabled.end(), previous) != enabled.end();
  current_ = keep ? previous : (enabled.empty() ? std::string() : enabled.front());
  // Sent last, so observers that translate on the event see the new data. The subject itself is
  // not replaced, which keeps existing subscriptions; a reload that keeps the language sends
  // nothing, even if texts differ.
  if (current_ != previous) changed_.OnNext(current_);
}

std::vector<std::string> Localization::GetAllLanguages(bool skipDisabled) const {
  std::vector<std::string> names;
  for (const auto& l : languages_) {
    if (!skipDisabled || !l.disabled) names.push_back(l.name);
  }
  return names;
}

bool Localization::HasTerm(std::string_view key, std::string_view language) const {
  const Terms* t = TermsOf(language);
  return t != nullptr && t->find(key) != t->end();
}

// An unknown language takes the same fallback path as a missing term. A term whose text is empty
// counts as found and is returned empty.
std::string Localization::Translate(std::string_view key, std::string_view language) const {
  if (const Terms* t = TermsOf(language)) {
    if (auto it = t->find(key); it != t->end()) return it->second;
  }
  if (!languages_.empty()) {
    // The fallback is the first language in the list even when it is disabled.
    if (const Terms* t = TermsOf(languages_.front().name)) {
      if (auto it = t->find(key); it != t->end()) return it->second;
    }
  }
  return std::string(key);
}

bool Localization::SetCurrentLanguage(std::string_view name) {
  const auto it = std::find_if(languages_.begin(), languages_.end(),
                               [&](const Language& l) { return l.name == name && !l.disabled; });
  if (it == languages_.end()) return false;
  // Choosing the current language again succeeds without an event.
  if (current_ == name) return true;
  current_ = std::string(name);
  changed_.OnNext(current_);
  return true;
}

// Null for a language without terms. The pointer refers into the map, so it must not be kept
// across Replace.
const Localization::Terms* Localization::TermsOf(std::string_view language) const {
  auto it = terms_.find(language);
  return it == terms_.end() ? nullptr : &it->second;
}

// Collects each key once, going through the languages in list order and each one's keys in sorted
// order; LoadFolder later puts the file order in its place.
void Localization::IndexKeys() {
  termKeys_.clear();
  std::set<std::string, std::less<>> seen;
  for (const auto& l : languages_) {
    if (const Terms* t = TermsOf(l.name)) {
      for (const auto& [key, value] : *t) {
        if (seen.insert(key).second) termKeys_.push_back(key);
      }
    }
  }
}

}  // namespace pinlock
