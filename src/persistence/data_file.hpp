#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/color.hpp"

namespace pinlock {

// Every JSON data file the game reads (design, economy, models, catalogue, settings, translations, remote
// configuration) is read here, with one set of rules: a size limit checked while reading, at most
// kMaxJsonDepth levels of nesting, one JSON object at the top, and an error for each value that is missing,
// of the wrong kind or out of its bounds. Messages read "<file>: <field>: <problem>" and never quote the
// file's text (the settings hold the cipher keys), so a designer goes straight to the field.

class DataFileError : public std::runtime_error {
 public:
  // An empty field is the file as a whole.
  DataFileError(std::filesystem::path file, std::string field, const std::string& problem);
  [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }
  // The path of the value: "levels[3].seed"; empty for the file as a whole.
  [[nodiscard]] const std::string& field() const noexcept { return field_; }

 private:
  std::filesystem::path file_;
  std::string field_;
};

// An upper bound of a data file, named in the error that enforces it.
struct DataLimit {
  std::int64_t value = 0;
  const char* name = "";
};

// One value of a data file, named by its path. The getters return the value when it is of their kind and
// within its bounds, and throw the DataFileError naming the file, the path and the bound otherwise.
// It points into its DataFile, which must outlive it.
class DataField {
 public:
  using Json = nlohmann::ordered_json;

  DataField(const std::filesystem::path& file, const Json& value, std::string path)
      : file_(&file), value_(&value), path_(std::move(path)) {}

  [[noreturn]] void Fail(const std::string& problem) const;
  [[nodiscard]] const std::string& path() const noexcept { return path_; }
  // The value itself, for files whose values are kept as JSON.
  [[nodiscard]] const Json& json() const noexcept { return *value_; }

  // Fails unless this is an object.
  void MustBeObject() const;
  // Whether this is an object with that member.
  [[nodiscard]] bool Has(std::string_view key) const;
  // A member of this object, which must be there.
  [[nodiscard]] DataField operator[](std::string_view key) const;
  // The members of this object in file order, at most `most`.
  [[nodiscard]] std::vector<std::pair<std::string, DataField>> Members(DataLimit most) const;
  // The items of this list, at most `most`, and at least one unless `mayBeEmpty`.
  [[nodiscard]] std::vector<DataField> Items(DataLimit most, bool mayBeEmpty = false) const;

  // A whole number from `low` to `high`.
  [[nodiscard]] std::int64_t Int(std::int64_t low, std::int64_t high) const;
  [[nodiscard]] std::int64_t Int(std::int64_t low, DataLimit high) const;
  // Any 32-bit whole number.
  [[nodiscard]] std::int32_t Int32() const;
  // A number from `low` to `high`.
  [[nodiscard]] double Number(double low, double high) const;
  // Any number a float holds.
  [[nodiscard]] float Float() const;
  [[nodiscard]] std::string Text() const;
  // A text of at least one character.
  [[nodiscard]] std::string Name() const;
  [[nodiscard]] bool Bool() const;
  // A list of three numbers [x, y, z].
  [[nodiscard]] glm::vec3 Vec3() const;
  // A list of four numbers [x, y, z, w].
  [[nodiscard]] glm::vec4 Vec4() const;
  // "#RRGGBB" or "#RRGGBBAA".
  [[nodiscard]] engine::Color Colour() const;

 private:
  [[nodiscard]] std::int64_t WholeNumber() const;
  [[nodiscard]] std::vector<float> Axes(std::size_t count, const char* form) const;
  [[nodiscard]] DataField Child(std::string path, const Json& value) const {
    return DataField(*file_, value, std::move(path));
  }

  const std::filesystem::path* file_;
  const Json* value_;
  std::string path_;
};

// A data file read and parsed: `root()` is its top-level object.
class DataFile {
 public:
  // DataFileError when the file cannot be read, holds more than `maxBytes`, nests too deep, is not JSON
  // or is not one JSON object.
  [[nodiscard]] static DataFile Read(std::filesystem::path file, DataLimit maxBytes);
  // The same rules for a text already in memory; `file` names it in errors.
  [[nodiscard]] static DataFile Parse(std::filesystem::path file, std::string_view text, DataLimit maxBytes);

  [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
  [[nodiscard]] DataField root() const& { return DataField(path_, json_, ""); }
  DataField root() const&& = delete;

 private:
  DataFile(std::filesystem::path path, DataField::Json json) : path_(std::move(path)), json_(std::move(json)) {}

  std::filesystem::path path_;
  DataField::Json json_;
};

}  // namespace pinlock
