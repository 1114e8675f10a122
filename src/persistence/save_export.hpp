#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/data_type.hpp"

namespace pinlock {

// The save tool's export file: the user group's rows, still encrypted, with an HMAC-SHA256 check keyed by
// the user store's cipher key, so a file edited by hand does not import.
struct SaveExport {
  static constexpr const char* kFormat = "pinlock-save";
  static constexpr int kVersion = 1;
  // Far above any real save (a few kilobytes); a larger file is refused before it is read.
  static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
  static constexpr std::size_t kMaxRows = 100000;

  struct Row {
    std::string key;
    std::optional<std::string> data;
    std::string dkey;
    std::optional<std::string> ddata;
    DataType type = DataType::String;
  };

  std::int32_t groupId = 0;
  std::vector<Row> rows;

  // The file's text. Throws FormatError for texts that are not UTF-8.
  [[nodiscard]] std::string Write(std::string_view checkKey) const;
  // Reads and checks a file's text; SaveExportError names the problem (and the row). The text is read as
  // it streams by: only the rows are kept.
  [[nodiscard]] static SaveExport Read(std::string_view text, std::string_view checkKey, std::int32_t groupId);
  // The same from a stream, so a file need not be held whole (its size is for the caller to bound).
  [[nodiscard]] static SaveExport Read(std::istream& in, std::string_view checkKey, std::int32_t groupId);
};

class SaveExportError : public std::runtime_error {
 public:
  // What a player restoring the file is told: it is no export of the game's, it was cut short or is no
  // JSON, it was changed after it was written, or it is of a version this game does not read.
  enum class Kind { notABackup, damaged, changed, otherVersion };
  SaveExportError(Kind kind, const std::string& problem) : std::runtime_error(problem), kind_(kind) {}
  [[nodiscard]] Kind kind() const noexcept { return kind_; }

 private:
  Kind kind_;
};

}  // namespace pinlock
