#include "persistence/save_export.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>

#include "persistence/errors.hpp"
#include "persistence/json_depth.hpp"

namespace pinlock {
namespace {

using Json = nlohmann::ordered_json;

std::string Check(const Json& body, std::string_view key) {
  const std::string text = body.dump();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), digest, &length);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kDigits[digest[i] >> 4]);
    hex.push_back(kDigits[digest[i] & 0x0F]);
  }
  return hex;
}

Json OptionalText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

[[noreturn]] void Fail(const std::string& problem) { throw SaveExportError(problem); }

}  // namespace

std::string SaveExport::Write(std::string_view checkKey) const {
  Json body;
  body["format"] = kFormat;
  body["version"] = kVersion;
  body["groupId"] = groupId;
  body["rows"] = Json::array();
  for (const Row& row : rows) {
    Json entry;
    entry["key"] = row.key;
    entry["data"] = OptionalText(row.data);
    entry["dkey"] = row.dkey;
    entry["ddata"] = OptionalText(row.ddata);
    entry["type"] = static_cast<std::int32_t>(row.type);
    body["rows"].push_back(std::move(entry));
  }
  Json file = body;
  try {
    file["check"] = Check(body, checkKey);
    return file.dump(2) + "\n";
  } catch (const nlohmann::json::type_error& error) {
    throw FormatError(std::string("cannot write the export: ") + error.what());
  }
}

SaveExport SaveExport::Read(std::string_view text, std::string_view checkKey, std::int32_t groupId) {
  if (text.size() > kMaxFileBytes) Fail("larger than " + std::to_string(kMaxFileBytes) + " bytes; not a save export");
  if (!JsonNestingWithin(text)) Fail("not a save export (it " + JsonTooDeepProblem() + ")");
  Json file = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!file.is_object()) Fail("not a save export (no JSON object)");
  const auto format = file.find("format");
  if (format == file.end() || *format != kFormat) Fail("not a save export (format)");
  const auto version = file.find("version");
  if (version == file.end() || *version != kVersion) Fail("export version is not " + std::to_string(kVersion));
  const auto group = file.find("groupId");
  if (group == file.end() || *group != groupId) Fail("not an export of the user store");
  const auto list = file.find("rows");
  if (list == file.end() || !list->is_array()) Fail("no rows");
  if (list->size() > kMaxRows) Fail("more than " + std::to_string(kMaxRows) + " rows");
  const auto check = file.find("check");
  if (check == file.end() || !check->is_string()) Fail("the file was changed after it was exported (no check)");
  const std::string given = check->get<std::string>();
  // The check covers the file without itself; the file is not copied for it, it is the largest thing held.
  file.erase("check");
  std::string expected;
  try {
    expected = Check(file, checkKey);
  } catch (const nlohmann::json::type_error&) {
    Fail("not a save export (a text in it is not UTF-8)");
  }
  if (given != expected) Fail("the file was changed after it was exported (its check fails)");

  SaveExport result;
  result.groupId = groupId;
  const auto textOrNull = [](const Json& r, const char* name) {
    const auto it = r.find(name);
    return it == r.end() || it->is_string() || it->is_null();
  };
  Json& rows = file["rows"];
  result.rows.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Json& r = rows[i];
    const auto isText = [&](const char* name) { return r.contains(name) && r[name].is_string(); };
    if (!r.is_object() || !isText("key") || !isText("dkey") || !textOrNull(r, "data") || !textOrNull(r, "ddata") ||
        !r.contains("type") || !r["type"].is_number_integer() || r["type"].get<std::int64_t>() < 0 ||
        r["type"].get<std::int64_t>() > 6)
      Fail("row " + std::to_string(i + 1) + ": needs key, data, dkey, ddata and a type from 0 to 6");
    // Moved out of the parsed file rather than copied: the texts are held once.
    const auto take = [&](const char* name) { return std::move(r[name].get_ref<std::string&>()); };
    Row row{take("key"), std::nullopt, take("dkey"), std::nullopt,
            static_cast<DataType>(r["type"].get<std::int32_t>())};
    if (r.contains("data") && r["data"].is_string()) row.data = take("data");
    if (r.contains("ddata") && r["ddata"].is_string()) row.ddata = take("ddata");
    result.rows.push_back(std::move(row));
  }
  return result;
}

}  // namespace pinlock
