/*
 * Loads a JSON settings file into memory and answers typed lookups by dotted path. Both
 * constructors go through ParseObject, so a SettingsFile that exists holds a JSON object. The
 * typed getters call Value, which walks the tree with Find, then check the kind and report a
 * mismatch through Fail. Current shares one parsed, read-only copy between callers and guards its
 * cache with a mutex.
 */
#include "persistence/settings.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "persistence/data_folder.hpp"
#include "persistence/json_depth.hpp"
#include "persistence/json_field_at.hpp"

namespace pinlock {
namespace {

std::string Describe(const std::filesystem::path& file, const std::string& field, const std::string& problem) {
  std::string text = "settings file " + file.string();
  if (!field.empty()) text += ": field \"" + field + "\"";
  return text + ": " + problem;
}

// Names the kind and not the value, which keeps settings out of error messages. The integer test
// precedes the number test because the library counts integers as numbers too.
std::string KindOf(const nlohmann::json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "a boolean";
  if (value.is_number_integer()) return "an integer";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a text";
  if (value.is_array()) return "an array";
  return "an object";
}

// Where the text stops being JSON, by line and column, and the field whose value is at fault when known;
// never any of the text itself.
std::string JsonProblem(std::string_view text, const nlohmann::json::exception& error) {
  // An error without a byte position is placed at the end of the text. The library may also report
  // a byte just past the end, hence the min.
  std::size_t at = text.size();
  if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error)) at = std::min(parse->byte, at);
  const std::string field = JsonFieldAt(text);
  const std::string_view before = text.substr(0, at > 0 ? at - 1 : 0);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const auto lineStart = before.rfind('\n');
  const auto column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  // The library's id for a number that overflows, such as 1e999; its syntax is valid, so it gets
  // its own message.
  const bool tooLarge = error.id == 406;
  std::string problem = tooLarge ? "holds a number too large to read" : "is not valid JSON";
  problem += " (line " + std::to_string(line) + ", column " + std::to_string(column);
  if (!field.empty()) problem += ", field \"" + field + "\"";
  return problem + ")";
}

// Nesting is measured on the raw text, so text that is too deep is refused before the library
// parses it.
nlohmann::json ParseObject(const std::filesystem::path& path, std::string_view text) {
  nlohmann::json json;
  if (!JsonNestingWithin(text)) throw SettingsError(path, "", JsonTooDeepProblem());
  try {
    json = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& error) {
    // The library quotes the text around the error, and this file holds the cipher keys and the secret.
    throw SettingsError(path, "", JsonProblem(text, error));
  }
  // Texts such as [] or null parse without error but have no fields to look up.
  if (!json.is_object()) throw SettingsError(path, "", "must hold a JSON object, not " + KindOf(json));
  return json;
}

}  // namespace

// The base class is initialised before the members, so Describe reads file and field before they
// are moved from.
SettingsError::SettingsError(std::filesystem::path file, std::string field, const std::string& problem)
    : std::runtime_error(Describe(file, field, problem)), file_(std::move(file)), field_(std::move(field)) {}

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) {
  // Binary mode leaves line endings untouched, so reported positions count the file's own bytes.
  std::ifstream in(path_, std::ios::binary);
  if (!in) throw SettingsError(path_, "", "cannot be read (missing, or no permission)");
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) throw SettingsError(path_, "", "cannot be read");
  json_ = ParseObject(path_, text.str());
}

// Parsing reads path_, not the moved-from path. This depends on path_ being declared before json_
// in the class.
SettingsFile::SettingsFile(std::filesystem::path path, std::string_view text)
    : path_(std::move(path)), json_(ParseObject(path_, text)) {}

std::filesystem::path SettingsFile::DefaultPath() {
  // A variable that is set but empty counts as unset.
  if (const char* file = std::getenv("PINLOCK_SETTINGS"); file != nullptr && *file != '\0') return file;
  return AssetsFolder() / "settings.json";
}

std::shared_ptr<const SettingsFile> SettingsFile::Current() {
  static std::mutex mutex;
  static std::shared_ptr<const SettingsFile> loaded;
  static std::filesystem::file_time_type loadedTime;
  const std::filesystem::path path = DefaultPath();
  std::error_code error;
  // The time is taken before the file is read. If the file changes in between, the older time is
  // stored and the next call reads it again.
  const auto time = std::filesystem::last_write_time(path, error);
  std::lock_guard lock(mutex);
  if (loaded && loaded->path() == path && !error && time == loadedTime) return loaded;
  // If loading throws, the previous copy and its time stay in place, yet the caller gets the
  // exception and not the old settings. Callers that hold a replaced copy keep it alive through
  // their pointer.
  loaded = std::make_shared<const SettingsFile>(path);
  loadedTime = time;
  return loaded;
}

// Returns a pointer into json_, valid as long as this object lives. For "persistence.secret" the
// first pass takes bytes 0 to 10 and sets start to 12; the second ends at 18 and sets start to 19,
// past the size, which ends the loop.
const nlohmann::json* SettingsFile::Find(std::string_view field) const {
  const nlohmann::json* node = &json_;
  std::size_t start = 0;
  // Equality is let in so that an empty last part, as in "a.", is looked up as an empty name and
  // not dropped.
  while (start <= field.size()) {
    const std::size_t dot = std::min(field.find('.', start), field.size());
    const std::string name(field.substr(start, dot - start));
    // A path that leads through a text, number or array counts as missing.
    if (!node->is_object()) return nullptr;
    const auto found = node->find(name);
    if (found == node->end()) return nullptr;
    node = &*found;
    start = dot + 1;
  }
  return node;
}

void SettingsFile::Fail(std::string_view field, const std::string& problem) const {
  throw SettingsError(path_, std::string(field), problem);
}

bool SettingsFile::Has(std::string_view field) const { return Find(field) != nullptr; }

// A field holding null is present here, so the typed getters report it as the wrong kind and not
// as missing.
const nlohmann::json& SettingsFile::Value(std::string_view field) const {
  const nlohmann::json* value = Find(field);
  if (value == nullptr) Fail(field, "missing");
  return *value;
}

const nlohmann::json& SettingsFile::Section(std::string_view field) const {
  const auto& value = Value(field);
  if (!value.is_object()) Fail(field, "must be a JSON object, not " + KindOf(value));
  return value;
}

std::string SettingsFile::String(std::string_view field) const {
  const auto& value = Value(field);
  if (!value.is_string()) Fail(field, "must be a text, not " + KindOf(value));
  return value.get<std::string>();
}

std::int64_t SettingsFile::Int(std::string_view field) const {
  const auto& value = Value(field);
  // The library keeps non-negative integers as unsigned. Without this test 9223372036854775808
  // would pass as an integer and come back negative.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    Fail(field, "must fit a signed 64-bit integer");
  if (!value.is_number_integer()) Fail(field, "must be an integer, not " + KindOf(value));
  return value.get<std::int64_t>();
}

// Integers are accepted too; beyond 2^53 the conversion to double may round them.
double SettingsFile::Number(std::string_view field) const {
  const auto& value = Value(field);
  if (!value.is_number()) Fail(field, "must be a number, not " + KindOf(value));
  return value.get<double>();
}

bool SettingsFile::Bool(std::string_view field) const {
  const auto& value = Value(field);
  if (!value.is_boolean()) Fail(field, "must be true or false, not " + KindOf(value));
  return value.get<bool>();
}

// An empty array gives an empty list, and one element of another kind fails the whole field.
// Elements are counted from 0 in the message.
std::vector<std::string> SettingsFile::StringList(std::string_view field) const {
  const auto& value = Value(field);
  if (!value.is_array()) Fail(field, "must be an array of texts, not " + KindOf(value));
  std::vector<std::string> list;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_string()) Fail(field, "element " + std::to_string(i) + " must be a text, not " + KindOf(value[i]));
    list.push_back(value[i].get<std::string>());
  }
  return list;
}

std::string SettingsFile::CipherKey(std::string_view field) const {
  std::string key = String(field);
  bool ok = key.size() == 32;
  for (const char c : key) ok = ok && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
  // The message states the rule without quoting the key.
  if (!ok) Fail(field, "must be 32 lower-case letters and digits");
  return key;
}

}  // namespace pinlock
