#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/data_file.hpp"

namespace pinlock {

// The game's settings (cipher keys, hash secret and changers, ad unit ids, console allowlist, ...):
// one JSON object, `data/settings.json` or the file named by $PINLOCK_SETTINGS. Each subsystem keeps
// its fields in a section of its own and reads them through the typed getters, which throw the
// DataFileError naming the file and the field when something is wrong. Fields are named by dotted paths:
// "persistence.secret".
class SettingsFile {
 public:
  static constexpr DataLimit kMaxFileBytes{256 * 1024, "SettingsFile::kMaxFileBytes"};
  static constexpr DataLimit kMaxListItems{256, "SettingsFile::kMaxListItems"};

  // Reads and parses the file now; DataFileError when it cannot be read or is not a JSON object.
  explicit SettingsFile(std::filesystem::path path);
  // From a text, for tests and tools; `path` only names it in messages.
  SettingsFile(std::filesystem::path path, std::string_view text);

  // $PINLOCK_SETTINGS when set, else AssetsFolder()/settings.json.
  [[nodiscard]] static std::filesystem::path DefaultPath();
  // The settings of this run from DefaultPath(), read again only when that path or the file's
  // modification time changes.
  [[nodiscard]] static std::shared_ptr<const SettingsFile> Current();

  [[nodiscard]] const std::filesystem::path& path() const noexcept { return file_.path(); }

  [[nodiscard]] bool Has(std::string_view field) const;
  // The field itself, which must exist, for values read in other ways.
  [[nodiscard]] DataField Field(std::string_view field) const;
  // A JSON object.
  [[nodiscard]] DataField Section(std::string_view field) const;
  [[nodiscard]] std::string String(std::string_view field) const;
  // A JSON integer (64-bit signed).
  [[nodiscard]] std::int64_t Int(std::string_view field) const;
  [[nodiscard]] double Number(std::string_view field) const;
  [[nodiscard]] bool Bool(std::string_view field) const;
  // At most kMaxListItems texts.
  [[nodiscard]] std::vector<std::string> StringList(std::string_view field) const;
  // A cipher key: exactly 32 lower-case letters and digits.
  [[nodiscard]] std::string CipherKey(std::string_view field) const;

  // Throws the DataFileError for this file and field.
  [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;

 private:
  [[nodiscard]] std::optional<DataField> Find(std::string_view field) const;

  DataFile file_;
};

}  // namespace pinlock
