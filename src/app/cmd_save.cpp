// `pinlock save get|set|dump|export|import`: the player's save from the command line, for support and
// for tests. Everything goes through the game's own user store, so the tool reads and writes exactly
// what the game does.
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "app/command_registry.hpp"
#include "core/level_reducer.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/number_format.hpp"
#include "persistence/persistence_settings.hpp"
#include "persistence/sql.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"

namespace pinlock::app {
namespace {

constexpr int kMissing = 1;
constexpr int kBadInput = 2;
constexpr const char* kExportFormat = "pinlock-save";
constexpr int kExportVersion = 1;

const std::vector<std::string> kTypeNames = {"string", "int", "long", "float", "bool", "dict", "list"};

struct SaveOptions {
  std::string key;
  std::string type;
  std::string value;
  bool json = false;
  std::string file;
};

// The user store of the save in the data folder, as the game opens it; never a stand-in in memory.
class SaveSession {
 public:
  SaveSession() {
    auto& object = world_.CreateScene("save").CreateObject("stores");
    object.AddComponent<SQLDB>().m_memoryWhenUnavailable = false;
    users_ = &object.AddComponent<UserDB>();
  }
  [[nodiscard]] UserDB::Engine& db() { return users_->db(); }

 private:
  engine::World world_;
  UserDB* users_ = nullptr;
};

std::optional<DataType> TypeOf(const std::string& name) {
  if (name == "string") return DataType::String;
  if (name == "int") return DataType::Integer;
  if (name == "long") return DataType::Long;
  if (name == "float") return DataType::Float;
  if (name == "bool") return DataType::Boolean;
  if (name == "dict") return DataType::Dictionary;
  if (name == "list") return DataType::List;
  return std::nullopt;
}

// The canonical text form of a stored text read as `type`, or nothing when it is no such value.
std::optional<std::string> ValidTextForm(const std::string& text, DataType type) {
  switch (type) {
    case DataType::String:
      return text;
    case DataType::Integer:
      if (auto v = NumberFormat::TryParseInt32(text)) return NumberFormat::FormatInt(*v);
      return std::nullopt;
    case DataType::Long:
      if (auto v = NumberFormat::TryParseInt64(text)) return NumberFormat::FormatInt(*v);
      return std::nullopt;
    case DataType::Float:
      if (auto v = NumberFormat::TryParseFloat(text)) return NumberFormat::FormatFloat(*v);
      return std::nullopt;
    case DataType::Boolean:
      return std::string(text == "1" ? "1" : "0");
    case DataType::Dictionary:
    case DataType::List: {
      const auto parsed = ParseJson(text);
      if (!parsed || (type == DataType::Dictionary ? !parsed->is_object() : !parsed->is_array())) return std::nullopt;
      return WriteJson(*parsed);
    }
  }
  return std::nullopt;
}

int RunGet(const SaveOptions& options) {
  const DataType type = *TypeOf(options.type);
  SaveSession session;
  const auto text = session.db().Get(options.key, type);
  const auto value = text ? ValidTextForm(*text, type) : std::nullopt;
  if (!value) {
    std::cerr << "pinlock save get: \"" << options.key << "\" has no valid " << options.type << " value"
              << (text ? " (its stored text is not one)" : "") << "\n";
    return kMissing;
  }
  std::cout << *value << "\n";
  return 0;
}

int RunSet(const SaveOptions& options) {
  const DataType type = *TypeOf(options.type);
  const std::string& v = options.value;
  const auto bad = [&](const std::string& expected) {
    std::cerr << "pinlock save set: \"" << v << "\" is not " << expected << "\n";
    return kBadInput;
  };
  // Parsed before the save is opened, so a bad value changes nothing.
  std::optional<std::int32_t> asInt;
  std::optional<std::int64_t> asLong;
  std::optional<float> asFloat;
  std::optional<bool> asBool;
  std::optional<DocValue> asJson;
  switch (type) {
    case DataType::String:
      break;
    case DataType::Integer:
      if (!(asInt = NumberFormat::TryParseInt32(v))) return bad("a 32-bit integer");
      break;
    case DataType::Long:
      if (!(asLong = NumberFormat::TryParseInt64(v))) return bad("a 64-bit integer");
      break;
    case DataType::Float:
      if (!(asFloat = NumberFormat::TryParseFloat(v))) return bad("a number");
      break;
    case DataType::Boolean:
      if (v == "1" || v == "true") {
        asBool = true;
      } else if (v == "0" || v == "false") {
        asBool = false;
      } else {
        return bad("a boolean (1, 0, true or false)");
      }
      break;
    case DataType::Dictionary:
      asJson = ParseJson(v);
      if (!asJson || !asJson->is_object()) return bad("a JSON object");
      break;
    case DataType::List:
      asJson = ParseJson(v);
      if (!asJson || !asJson->is_array()) return bad("a JSON array");
      break;
  }
  if (options.key == "levelNumber") {
    // The game plays levels 1 and up; any other number would show a level that does not exist.
    if (type != DataType::Integer) {
      std::cerr << "pinlock save set: levelNumber is stored as an int, not as a " << options.type << "\n";
      return kBadInput;
    }
    if (!LevelReducer::IsLevelNumber(*asInt)) {
      std::cerr << "pinlock save set: level " << v << " is out of range (1 to " << LevelReducer::kLastLevel << ")\n";
      return kBadInput;
    }
  }
  SaveSession session;
  auto& db = session.db();
  if (asInt) {
    db.Set(options.key, *asInt);
  } else if (asLong) {
    db.Set(options.key, *asLong);
  } else if (asFloat) {
    db.Set(options.key, *asFloat);
  } else if (asBool) {
    db.Set(options.key, *asBool);
  } else if (asJson && type == DataType::Dictionary) {
    db.Set(options.key, asJson->get_ref<const Dictionary&>());
  } else if (asJson) {
    db.Set(options.key, asJson->get_ref<const List&>());
  } else {
    db.Set(options.key, v);
  }
  return 0;
}

std::string TypeName(std::int32_t type) {
  if (type < 0 || type > 6) return "Unknown(" + std::to_string(type) + ")";
  return std::string(DataTypeName(static_cast<DataType>(type)));
}

// Tabs, line breaks and backslashes escaped, so one row stays one line.
std::string OneLine(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

int RunDump(const SaveOptions& options) {
  SaveSession session;
  auto& db = session.db();
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const auto& row : db.AllRows()) {
    nlohmann::ordered_json entry;
    std::optional<std::string> error;
    std::optional<std::string> key;
    std::optional<std::string> value;
    try {
      key = db.crypto().Decrypt(row.key);
      if (row.data) value = db.crypto().Decrypt(*row.data);
    } catch (const std::exception& e) {
      error = e.what();
    }
    entry["key"] = key ? nlohmann::ordered_json(*key) : nlohmann::ordered_json(nullptr);
    entry["type"] = TypeName(row.type);
    entry["value"] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    entry["hashOk"] = db.HashOk(row);
    if (error) entry["error"] = *error;
    if (options.json) {
      rows.push_back(std::move(entry));
      continue;
    }
    std::cout << (key ? OneLine(*key) : "?") << "\t" << TypeName(row.type) << "\t"
              << (db.HashOk(row) ? "hash ok" : "hash FAILED") << "\t"
              << (error   ? "cannot decrypt: " + *error
                  : value ? OneLine(*value)
                          : "(no value)")
              << "\n";
  }
  if (options.json) std::cout << rows.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return 0;
}

// Keyed with the user store's cipher key: an export edited by hand does not import.
std::string Check(const nlohmann::ordered_json& body) {
  const std::string key = PersistenceSettings::Current().userCipherKey;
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

nlohmann::ordered_json OptionalText(const std::optional<std::string>& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

int RunExport(const SaveOptions& options) {
  SaveSession session;
  auto& db = session.db();
  // Rows whose hash fails were changed outside the game; re-hashed on import they would pass.
  std::set<std::pair<std::string, std::int32_t>> trusted;
  for (const auto& row : db.AllRows()) {
    if (db.HashOk(row)) trusted.emplace(row.key, row.type);
  }
  nlohmann::ordered_json body;
  body["format"] = kExportFormat;
  body["version"] = kExportVersion;
  body["groupId"] = UserDB::Engine::GROUP_ID_CONFIG_DB;
  body["rows"] = nlohmann::ordered_json::array();
  int skipped = 0;
  for (const auto& row : db.ExportRows()) {
    if (!trusted.contains({row.key, row.type})) {
      ++skipped;
      continue;
    }
    nlohmann::ordered_json entry;
    entry["key"] = row.key;
    entry["data"] = OptionalText(row.data);
    entry["dkey"] = row.dkey;
    entry["ddata"] = OptionalText(row.ddata);
    entry["type"] = row.type;
    body["rows"].push_back(std::move(entry));
  }
  nlohmann::ordered_json file = body;
  file["check"] = Check(body);
  // Written whole or not at all: a half-written backup is worse than none.
  const std::filesystem::path target = options.file;
  const std::filesystem::path temporary = target.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << file.dump(2) << "\n";
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      std::cerr << "pinlock save export: cannot write " << target.string() << "\n";
      return 1;
    }
  }
  std::filesystem::rename(temporary, target);
  std::cout << "exported " << body["rows"].size() << " rows to " << target.string() << "\n";
  if (skipped > 0) std::cerr << "pinlock save export: left out " << skipped << " rows whose hash fails\n";
  return 0;
}

int ImportError(const std::string& file, const std::string& problem) {
  std::cerr << "pinlock save import: " << file << ": " << problem << "\n";
  return 1;
}

int RunImport(const SaveOptions& options) {
  std::ifstream in(options.file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto file = nlohmann::ordered_json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!file.is_object()) return ImportError(options.file, "not a save export (no JSON object)");
  if (file.value("format", "") != kExportFormat) return ImportError(options.file, "not a save export (format)");
  if (!file.contains("version") || file["version"] != kExportVersion)
    return ImportError(options.file, "export version is not " + std::to_string(kExportVersion));
  if (!file.contains("groupId") || file["groupId"] != UserDB::Engine::GROUP_ID_CONFIG_DB)
    return ImportError(options.file, "not an export of the user store");
  if (!file.contains("rows") || !file["rows"].is_array()) return ImportError(options.file, "no rows");
  nlohmann::ordered_json body = file;
  body.erase("check");
  if (!file.contains("check") || file["check"] != Check(body))
    return ImportError(options.file, "the file was changed after it was exported (its check fails)");

  struct Row {
    std::string key;
    std::optional<std::string> data;
    std::string dkey;
    std::optional<std::string> ddata;
    DataType type;
  };
  std::vector<Row> rows;
  const auto text_or_null = [](const nlohmann::ordered_json& v) { return v.is_string() || v.is_null(); };
  for (std::size_t i = 0; i < file["rows"].size(); ++i) {
    const auto& r = file["rows"][i];
    const std::string where = "row " + std::to_string(i + 1) + ": ";
    if (!r.is_object() || !r.contains("key") || !r["key"].is_string() || !r.contains("dkey") ||
        !r["dkey"].is_string() || !text_or_null(r.value("data", nlohmann::ordered_json())) ||
        !text_or_null(r.value("ddata", nlohmann::ordered_json())) || !r.contains("type") ||
        !r["type"].is_number_integer() || r["type"].get<std::int64_t>() < 0 || r["type"].get<std::int64_t>() > 6)
      return ImportError(options.file, where + "needs key, data, dkey, ddata and a type from 0 to 6");
    Row row{r["key"].get<std::string>(), std::nullopt, r["dkey"].get<std::string>(), std::nullopt,
            static_cast<DataType>(r["type"].get<std::int32_t>())};
    if (r.contains("data") && r["data"].is_string()) row.data = r["data"].get<std::string>();
    if (r.contains("ddata") && r["ddata"].is_string()) row.ddata = r["ddata"].get<std::string>();
    rows.push_back(std::move(row));
  }

  SaveSession session;
  auto& db = session.db();
  // Rows that do not decrypt here were made under other cipher keys and could never be read.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    try {
      (void)db.crypto().Decrypt(rows[i].key);
      if (rows[i].data) (void)db.crypto().Decrypt(*rows[i].data);
    } catch (const std::exception& e) {
      return ImportError(options.file, "row " + std::to_string(i + 1) + " does not decrypt here: " + e.what());
    }
  }
  // The save becomes the export: all of it, or nothing when a write fails.
  SqlTransaction transaction(db.dbManager());
  db.RemoveAll();
  for (const Row& row : rows) db.SetImport(row.key, row.data, row.dkey, row.ddata, row.type);
  transaction.Commit();
  std::cout << "imported " << rows.size() << " rows into the save\n";
  return 0;
}

int Guarded(const char* action, int (*run)(const SaveOptions&), const SaveOptions& options) {
  try {
    return run(options);
  } catch (const std::exception& e) {
    std::cerr << "pinlock save " << action << ": " << e.what() << "\n";
    return 1;
  }
}

const CommandRegistration kSave{[](CLI::App& app) {
  auto options = std::make_shared<SaveOptions>();
  CLI::App* save = app.add_subcommand("save", "Read and write the player's save (in the data folder)");

  CLI::App* get = save->add_subcommand("get", "Print the value of KEY read as --type; status 1 when it has none");
  get->add_option("KEY", options->key, "The key")->required();
  get->add_option("--type", options->type, "string, int, long, float, bool, dict or list")
      ->required()
      ->check(CLI::IsMember(kTypeNames));

  CLI::App* set = save->add_subcommand("set", "Write VALUE under KEY as --type");
  set->add_option("KEY", options->key, "The key")->required();
  set->add_option("VALUE", options->value, "The value in its text form (JSON for dict and list)")->required();
  set->add_option("--type", options->type, "string, int, long, float, bool, dict or list")
      ->required()
      ->check(CLI::IsMember(kTypeNames));

  CLI::App* dump = save->add_subcommand("dump", "Every row: key, type, value and whether its hash passes");
  dump->add_flag("--json", options->json, "As a JSON array");

  CLI::App* exportCommand = save->add_subcommand("export", "Write the save's rows to FILE, to back it up or move it");
  exportCommand->add_option("FILE", options->file, "The file to write")->required();

  CLI::App* importCommand = save->add_subcommand("import", "Replace the save's rows with those exported in FILE");
  importCommand->add_option("FILE", options->file, "A file written by pinlock save export")
      ->required()
      ->check(CLI::ExistingFile);

  return std::pair<CLI::App*, CommandRun>{save, [=] {
                                            if (get->parsed()) return Guarded("get", RunGet, *options);
                                            if (set->parsed()) return Guarded("set", RunSet, *options);
                                            if (dump->parsed()) return Guarded("dump", RunDump, *options);
                                            if (exportCommand->parsed()) return Guarded("export", RunExport, *options);
                                            if (importCommand->parsed()) return Guarded("import", RunImport, *options);
                                            std::cerr << "pinlock save: name one of get, set, dump, export, import\n";
                                            return kBadInput;
                                          }};
}};

}  // namespace
}  // namespace pinlock::app
