#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pinlock {

// A settings file that is missing, is not JSON, or lacks a field or has it in the wrong form.
// The message names the file and the field.
class SettingsError : public std::runtime_error {
 public:
  SettingsError(std::filesystem::path file, std::string field, const std::string& problem);
  [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }
  // Dotted path of the field; empty for a problem with the whole file.
  [[nodiscard]] const std::string& field() const noexcept { return field_; }

 private:
  std::filesystem::path file_;
  std::string field_;
};

// The game's settings (cipher keys, hash secret and changers, ad unit ids, console allowlist, ...):
// one JSON object, `data/settings.json` or the file named by $PINLOCK_SETTINGS. Each subsystem keeps
// its fields in a section of its own and reads them through the typed getters, which name the file
// and the field when something is wrong. Fields are named by dotted paths: "persistence.secret".
class SettingsFile {
 public:
  // Reads and parses the file now; SettingsError when it cannot be read or is not a JSON object.
  explicit SettingsFile(std::filesystem::path path);
  // From a text, for tests and tools; `path` only names it in messages.
  SettingsFile(std::filesystem::path path, std::string_view text);

  // $PINLOCK_SETTINGS when set, else AssetsFolder()/settings.json.
  [[nodiscard]] static std::filesystem::path DefaultPath();
  // The settings of this run from DefaultPath(), read again only when that path or the file's
  // modification time changes.
  [[nodiscard]] static std::shared_ptr<const SettingsFile> Current();

  [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
  // The whole parsed object, for sections read in other ways.
  [[nodiscard]] const nlohmann::json& json() const noexcept { return json_; }

  [[nodiscard]] bool Has(std::string_view field) const;
  // The field itself, which must exist.
  [[nodiscard]] const nlohmann::json& Value(std::string_view field) const;
  // A JSON object.
  [[nodiscard]] const nlohmann::json& Section(std::string_view field) const;
  [[nodiscard]] std::string String(std::string_view field) const;
  // A JSON integer (64-bit signed).
  [[nodiscard]] std::int64_t Int(std::string_view field) const;
  [[nodiscard]] double Number(std::string_view field) const;
  [[nodiscard]] bool Bool(std::string_view field) const;
  [[nodiscard]] std::vector<std::string> StringList(std::string_view field) const;
  // A cipher key: exactly 32 lower-case letters and digits.
  [[nodiscard]] std::string CipherKey(std::string_view field) const;

  // Throws the SettingsError for this file and field.
  [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;

 private:
  [[nodiscard]] const nlohmann::json* Find(std::string_view field) const;

  std::filesystem::path path_;
  nlohmann::json json_;
};

}  // namespace pinlock
