/*
 * Loads the settings JSON and answers typed questions about dotted field names. The typed getters
 * go through Field, which relies on Find to walk the sections and on Fail to report a missing one;
 * the conversion itself is left to DataField. Current shares one parsed file between callers and
 * replaces it when the file changes.
 */
#include "persistence/settings.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "persistence/data_folder.hpp"

namespace pinlock {

SettingsFile::SettingsFile(std::filesystem::path path) : file_(DataFile::Read(std::move(path), kMaxFileBytes)) {}

SettingsFile::SettingsFile(std::filesystem::path path, std::string_view text)
    : file_(DataFile::Parse(std::move(path), text, kMaxFileBytes)) {}

std::filesystem::path SettingsFile::DefaultPath() {
  if (const char* file = std::getenv("PINLOCK_SETTINGS"); file != nullptr && *file != '\0') return file;
  return AssetsFolder() / "settings.json";
}

std::shared_ptr<const SettingsFile> SettingsFile::Current() {
  static std::mutex mutex;
  static std::shared_ptr<const SettingsFile> loaded;
  static std::filesystem::file_time_type loadedTime;
  const std::filesystem::path path = DefaultPath();
  std::error_code error;
  // The time is taken before the file is parsed. If the file is written in between, the older time
  // is stored and the next call loads again.
  const auto time = std::filesystem::last_write_time(path, error);
  std::lock_guard lock(mutex);
  if (loaded && loaded->path() == path && !error && time == loadedTime) return loaded;
  // The new object is built before anything is replaced, so a file that fails to load throws and
  // leaves the previous settings stored. Callers holding an earlier pointer keep the settings they
  // had.
  loaded = std::make_shared<const SettingsFile>(path);
  loadedTime = time;
  return loaded;
}

std::optional<DataField> SettingsFile::Find(std::string_view field) const {
  DataField node = file_.root();
  std::size_t start = 0;
  // For "persistence.secret" (18 characters) the first dot is at 11, so start becomes 12; the
  // second search finds none, dot becomes 18 and start 19, which ends the loop. With <=, an empty
  // name after a trailing dot is still looked up rather than skipped.
  while (start <= field.size()) {
    const std::size_t dot = std::min(field.find('.', start), field.size());
    const std::string_view name = field.substr(start, dot - start);
    if (!node.Has(name)) return std::nullopt;
    node = node[name];
    start = dot + 1;
  }
  return node;
}

void SettingsFile::Fail(std::string_view field, const std::string& problem) const {
  throw DataFileError(path(), std::string(field), problem);
}

bool SettingsFile::Has(std::string_view field) const { return Find(field).has_value(); }

DataField SettingsFile::Field(std::string_view field) const {
  std::optional<DataField> value = Find(field);
  if (!value) Fail(field, "is missing");
  return *value;
}

DataField SettingsFile::Section(std::string_view field) const {
  const DataField section = Field(field);
  section.MustBeObject();
  return section;
}

std::string SettingsFile::String(std::string_view field) const { return Field(field).Text(); }

std::int64_t SettingsFile::Int(std::string_view field) const {
  return Field(field).Int(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

double SettingsFile::Number(std::string_view field) const {
  return Field(field).Number(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
}

bool SettingsFile::Bool(std::string_view field) const { return Field(field).Bool(); }

std::vector<std::string> SettingsFile::StringList(std::string_view field) const {
  std::vector<std::string> list;
  for (const DataField& item : Field(field).Items(kMaxListItems, true)) list.push_back(item.Text());
  return list;
}

std::string SettingsFile::CipherKey(std::string_view field) const {
  std::string key = String(field);
  bool ok = key.size() == 32;
  for (const char c : key) ok = ok && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
  // The message states the rule and leaves out the key's text.
  if (!ok) Fail(field, "must be 32 lower-case letters and digits");
  return key;
}

}  // namespace pinlock
