/*
 * Turns a folder of JSON translation files into an in-memory table and answers lookups from it.
 * LoadFolder checks everything while building a separate object, and Replace then moves that
 * object's data into an existing one, so a failed load leaves the data in use untouched. The
 * constructor and Replace choose the current language from the enabled ones, while lookups go
 * through TermsOf and fall back step by step. Observers hear of a change only when the current
 * language's name differs.
 */
#include "services/localization.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/log.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/json_depth.hpp"
#include "persistence/json_field_at.hpp"

namespace pinlock {
namespace {

using ordered_json = nlohmann::ordered_json;

// Joins file, field and problem with colons, leaving the field out when it is empty:
// "languages.json: languages[1].name: repeats eng".
[[noreturn]] void Fail(const std::filesystem::path& file, std::string_view field, std::string_view problem) {
  std::string message = file.string();
  if (!field.empty()) message += ": " + std::string(field);
  message += ": " + std::string(problem);
  throw LocalizationError(message);
}

ordered_json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, "", "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  // The nesting limit is tested on the raw text, before the parser builds anything from it.
  if (!JsonNestingWithin(content)) Fail(file, "", JsonTooDeepProblem());
  try {
    // The ordered variant keeps keys as they stand in the file; LoadFolder takes the order of the
    // term list from it.
    return ordered_json::parse(content);
  } catch (const nlohmann::json::exception& e) {
    Fail(file, JsonFieldAt(content), std::string("is not JSON (") + e.what() + ")");
  }
}

// The name also becomes a file name in LoadFolder. Exactly three letters a to z leave no room for
// a dot or a slash, so the path stays directly inside the folder.
bool IsLanguageCode(std::string_view name) {
  return name.size() == 3 && std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

// The terms must be in place before IndexKeys, which reads them through TermsOf. When no language
// is enabled, the current name stays empty. No change is announced here.
Localization::Localization(std::vector<Language> languages, std::map<std::string, Terms> terms)
    : languages_(std::move(languages)) {
  for (auto& [name, t] : terms) terms_.emplace(name, std::move(t));
  IndexKeys();
  const auto enabled = GetAllLanguages();
  if (!enabled.empty()) current_ = enabled.front();
}

Localization Localization::LoadFolder(const std::filesystem::path& folder) {
  const auto listFile = folder / "languages.json";
  const ordered_json list = ReadJson(listFile);
  // The contains test has to come before the subscript: on a const JSON object, subscripting a
  // missing key is undefined.
  if (!list.is_object() || !list.contains("languages") || !list["languages"].is_array()) {
    Fail(listFile, "languages", "should be a list of languages");
  }
  std::vector<Language> languages;
  std::map<std::string, Terms> terms;
  std::vector<std::string> order;  // file order of the first language's keys
  std::set<std::string> seen;
  const auto& entries = list["languages"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    const std::string where = "languages[" + std::to_string(i) + "]";
    if (!e.is_object()) Fail(listFile, where, "should be an object");
    if (!e.contains("name") || !e["name"].is_string() || !IsLanguageCode(e["name"].get<std::string>())) {
      Fail(listFile, where + ".name", "should be a three-letter lower-case language code");
    }
    if (!e.contains("displayName") || !e["displayName"].is_string()) {
      Fail(listFile, where + ".displayName", "should be a text");
    }
    if (e.contains("disabled") && !e["disabled"].is_boolean())
      Fail(listFile, where + ".disabled", "should be true or false");
    // The fields' types were checked above, so these conversions cannot raise the JSON library's
    // own exception in place of a LocalizationError. A missing "disabled" means enabled.
    Language language{e["name"].get<std::string>(), e["displayName"].get<std::string>(), e.value("disabled", false)};
    // A repeated name is refused before its term file is read; otherwise the map would keep the
    // first set of terms while the list held the language twice.
    if (!seen.insert(language.name).second) Fail(listFile, where + ".name", "repeats " + language.name);

    const auto termFile = folder / (language.name + ".json");
    const ordered_json doc = ReadJson(termFile);
    if (!doc.is_object()) Fail(termFile, "", "should be an object of terms");
    Terms own;
    for (const auto& [key, value] : doc.items()) {
      if (!value.is_string()) Fail(termFile, key, "should be a text");
      own.emplace(key, value.get<std::string>());
      // Only entry 0 sets the order, even if that language is disabled.
      if (i == 0) order.push_back(key);
    }
    // The name is still needed as the map key here, so the language is moved into the list only
    // afterwards.
    terms.emplace(language.name, std::move(own));
    languages.push_back(std::move(language));
  }
  if (languages.empty()) Fail(listFile, "languages", "should name at least one language");
  // The constructor indexes keys alphabetically within each language, so its list only supplies
  // the keys that the file order lacks. With "b", "a" in the first file and "a", "c" in the
  // second, it gives a, b, c; the order b, a then gains c and becomes b, a, c.
  Localization loaded(std::move(languages), std::move(terms));
  // The term list follows the first language's file order (translators read it in that order).
  for (const auto& key : loaded.termKeys_) {
    if (std::find(order.begin(), order.end(), key) == order.end()) order.push_back(key);
  }
  loaded.termKeys_ = std::move(order);
  for (const auto& language : loaded.languages_) {
    if (language.disabled) continue;
    for (const auto& key : loaded.termKeys_) {
      // A gap is only a warning because Translate has a fallback for it. Disabled languages are
      // not checked.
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

// The folder is loaded completely before Replace runs, so an exception leaves the shared data as
// it was.
void Localization::LoadGameData() { Shared().Replace(LoadFolder(AssetsFolder() / "lang")); }

// The subject of `other` is deliberately not taken over: observers subscribed to this object stay
// subscribed. If "fra" was current and is still enabled, it stays and nothing is sent, even though
// its terms may have changed; if it is gone, the first enabled language takes over. The name is
// set before observers are told, so they already read the new data.
void Localization::Replace(Localization other) {
  const std::string previous = current_;
  languages_ = std::move(other.languages_);
  terms_ = std::move(other.terms_);
  termKeys_ = std::move(other.termKeys_);
  const auto enabled = GetAllLanguages();
  const bool keep = std::find(enabled.begin(), enabled.end(), previous) != enabled.end();
  current_ = keep ? previous : (enabled.empty() ? std::string() : enabled.front());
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

// The fallback is the first language in the list, enabled or not. An unknown language name takes
// the same path, and with no data at all the key comes back as the text.
std::string Localization::Translate(std::string_view key, std::string_view language) const {
  if (const Terms* t = TermsOf(language)) {
    if (auto it = t->find(key); it != t->end()) return it->second;
  }
  if (!languages_.empty()) {
    if (const Terms* t = TermsOf(languages_.front().name)) {
      if (auto it = t->find(key); it != t->end()) return it->second;
    }
  }
  return std::string(key);
}

// Choosing the language already in use succeeds without telling observers, so a true result does
// not imply a notification.
bool Localization::SetCurrentLanguage(std::string_view name) {
  const auto it = std::find_if(languages_.begin(), languages_.end(),
                               [&](const Language& l) { return l.name == name && !l.disabled; });
  if (it == languages_.end()) return false;
  if (current_ == name) return true;
  current_ = std::string(name);
  changed_.OnNext(current_);
  return true;
}

// The pointer refers into the map and must not be kept across a Replace.
const Localization::Terms* Localization::TermsOf(std::string_view language) const {
  auto it = terms_.find(language);
  return it == terms_.end() ? nullptr : &it->second;
}

// Walks languages in list order and keeps a key at its first appearance, so each key is listed
// once.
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
