// `pinlock save get|set|dump|export|import`: the player's save from the command line, for support and
// for tests. Everything goes through the game's own user store, so the tool reads and writes exactly
// what the game does.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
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
#include "persistence/json_depth.hpp"
#include "persistence/number_format.hpp"
#include "persistence/progress_backup.hpp"
#include "persistence/replace_file.hpp"
#include "persistence/save_export.hpp"
#include "persistence/sql.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"

namespace pinlock::app {
namespace {

// Runs the five save subcommands, which share one SaveOptions filled by the parser. Each goes
// through Guarded, which turns standard exceptions into a message and a status, and each opens the
// save through a SaveSession: read-only for get, dump and export, writable for set and import. Set
// and import check their input before they open the session, so input they reject does not reach
// the save. Get and set handle one value as text of a given type, while dump, export and import
// work on whole rows.
constexpr int kMissing = 1;
constexpr int kBadInput = 2;

// The names --type accepts. RunGet and RunSet dereference the result of TypeOf without a test, so
// a name added here needs a line in TypeOf too.
const std::vector<std::string> kTypeNames = {"string", "int", "long", "float", "bool", "dict", "list"};

// One object serves all the subcommands. Each binds just the fields its own options need, and the
// others keep their defaults: dump, for one, leaves key, type and file empty.
struct SaveOptions {
  std::string key;
  std::string type;
  std::string value;
  bool json = false;
  std::string file;
};

enum class Use { Read, Write };

// The user store of the save in the data folder, as the game opens it; never a stand-in in memory. Reading
// needs a save there: a mistyped folder gets none made in it.
class SaveSession {
 public:
  // Builds a small world with one object that carries the stores. The flags on SQLDB are set
  // before UserDB is added, so they hold before anything here reaches the database through it.
  explicit SaveSession(Use use) {
    auto& object = world_.CreateScene("save").CreateObject("stores");
    auto& sql = object.AddComponent<SQLDB>();
    sql.m_memoryWhenUnavailable = false;
    sql.m_readOnly = use == Use::Read;
    users_ = &object.AddComponent<UserDB>();
  }
  [[nodiscard]] UserDB::Engine& db() { return users_->db(); }

 private:
  engine::World world_;
  // Points at a component held by world_, so a reference taken from db() must not outlive the
  // session.
  UserDB* users_ = nullptr;
};

// Matches the exact lower-case name; "Int" or an empty name gives nullopt.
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
      // The range belongs to the type: 2147483648 is no Integer and gives nullopt here, yet it
      // parses as a Long in the next case.
      if (auto v = NumberFormat::TryParseInt32(text)) return NumberFormat::FormatInt(*v);
      return std::nullopt;
    case DataType::Long:
      if (auto v = NumberFormat::TryParseInt64(text)) return NumberFormat::FormatInt(*v);
      return std::nullopt;
    case DataType::Float:
      if (auto v = NumberFormat::TryParseFloat(text)) return NumberFormat::FormatFloat(*v);
      return std::nullopt;
    case DataType::Boolean:
      // This case does not fail: the text "1" gives 1 and any other text gives 0, even "true" or
      // an empty one. RunSet is stricter with what it is given.
      return std::string(text == "1" ? "1" : "0");
    case DataType::Dictionary:
    case DataType::List: {
      const auto parsed = ParseJson(text);
      // Text that does not parse and JSON of the wrong kind both count as no value: [1] read as a
      // dict gives nullopt.
      if (!parsed || (type == DataType::Dictionary ? !parsed->is_object() : !parsed->is_array())) return std::nullopt;
      return WriteJson(*parsed);
    }
  }
  // Each case above returns, so this serves a DataType value that none of them names.
  return std::nullopt;
}

int RunGet(const SaveOptions& options) {
  // The dereference relies on the parser's IsMember check, which lets through just the names
  // TypeOf knows.
  const DataType type = *TypeOf(options.type);
  SaveSession session(Use::Read);
  const auto text = session.db().Get(options.key, type);
  const auto value = text ? ValidTextForm(*text, type) : std::nullopt;
  // There are two ways to get here: the store returned no text, or it returned text that does not
  // read as the type. The message adds its bracketed note in the second case.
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
  // Reports the value and yields the status, so that a failed case below can leave with a single
  // return.
  const auto bad = [&](const std::string& expected) {
    std::cerr << "pinlock save set: \"" << v << "\" is not " << expected << "\n";
    return kBadInput;
  };
  // Parsed before the save is opened, so a bad value changes nothing.
  std::optional<std::int32_t> asInt;
  // At most one of these optionals gets a value, in the case of the chosen type. The writes at the
  // end find the one that is set and so pick the matching overload of Set; for a string none is
  // set.
  std::optional<std::int64_t> asLong;
  std::optional<float> asFloat;
  std::optional<bool> asBool;
  std::optional<DocValue> asJson;
  switch (type) {
    case DataType::String:
      break;
    case DataType::Integer:
      // Assigns and tests in one step. The test asks whether the parse gave a value, so 0 passes.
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
    case DataType::List:
      // Nesting is measured on the raw text before ParseJson builds a document from it, and a
      // value that is too deep gets its own message.
      if (!JsonNestingWithin(v)) {
        std::cerr << "pinlock save set: the value " << JsonTooDeepProblem() << "\n";
        return kBadInput;
      }
      asJson = ParseJson(v);
      // ParseJson's failure and a wrong kind of JSON share one message. An empty result must be
      // tested first, since asJson is dereferenced right after.
      if (type == DataType::Dictionary && (!asJson || !asJson->is_object())) return bad("a JSON object");
      if (type == DataType::List && (!asJson || !asJson->is_array())) return bad("a JSON array");
      break;
  }
  if (options.key == "levelNumber") {
    // The game plays levels 1 and up; any other number would show a level that does not exist.
    if (type != DataType::Integer) {
      std::cerr << "pinlock save set: levelNumber is stored as an int, not as a " << options.type << "\n";
      return kBadInput;
    }
    // asInt holds a value here: the check above lets only Integer through, and that case has
    // already returned if the parse failed.
    if (!LevelReducer::IsLevelNumber(*asInt)) {
      std::cerr << "pinlock save set: level " << v << " is out of range (1 to " << LevelReducer::kLastLevel << ")\n";
      return kBadInput;
    }
  }
  SaveSession session(Use::Write);
  auto& db = session.db();
  // These branches test for the presence of a value, not for its truth, so 0 and false are written
  // like any other value.
  if (asInt) {
    db.Set(options.key, *asInt);
  } else if (asLong) {
    db.Set(options.key, *asLong);
  } else if (asFloat) {
    db.Set(options.key, *asFloat);
  } else if (asBool) {
    db.Set(options.key, *asBool);
  } else if (asJson && type == DataType::Dictionary) {
    // get_ref returns a reference into asJson and throws when the JSON is of another kind. The
    // parsing step has already made sure of an object for a dict and an array for a list.
    db.Set(options.key, asJson->get_ref<const Dictionary&>());
  } else if (asJson) {
    db.Set(options.key, asJson->get_ref<const List&>());
  } else {
    // No optional is set, which leaves the string type: the text is stored as it was given.
    db.Set(options.key, v);
  }
  return 0;
}

// Takes the raw number of the row, which need not be a DataType. 0 to 6 are cast and named, while
// 7 gives "Unknown(7)", so the cast is not made for a number out of range.
std::string TypeName(std::int32_t type) {
  if (type < 0 || type > 6) return "Unknown(" + std::to_string(type) + ")";
  return std::string(DataTypeName(static_cast<DataType>(type)));
}

// Tabs, line breaks and backslashes escaped, so one row stays one line.
std::string OneLine(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // The backslash is escaped as well to keep the output unambiguous: a real tab prints as \t,
    // and a backslash followed by the letter t prints as \\t.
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
  SaveSession session(Use::Read);
  auto& db = session.db();
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const auto& row : db.AllRows()) {
    nlohmann::ordered_json entry;
    std::optional<std::string> error;
    std::optional<std::string> key;
    std::optional<std::string> value;
    // The key is decrypted first, so when only the data fails the row is still listed under its
    // key. When the key fails, the data is not tried. Either way the error is kept with the row
    // and the dump goes on.
    try {
      key = db.crypto().Decrypt(row.key);
      // A row without data leaves value empty and sets no error, so the text output shows "(no
      // value)" and the JSON a null.
      if (row.data) value = db.crypto().Decrypt(*row.data);
    } catch (const std::exception& e) {
      error = e.what();
    }
    entry["key"] = key ? nlohmann::ordered_json(*key) : nlohmann::ordered_json(nullptr);
    entry["type"] = TypeName(row.type);
    entry["value"] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    entry["hashOk"] = db.HashOk(row);
    if (error) entry["error"] = *error;
    // JSON rows are collected and printed after the loop as one array; text rows go out one by
    // one.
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
  // Bytes that are not valid UTF-8 are replaced in the output. With the default handler, dump
  // would throw on them and no row would be printed.
  if (options.json) std::cout << rows.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return 0;
}

int RunExport(const SaveOptions& options) {
  const std::filesystem::path target = options.file;
  SaveSession session(Use::Read);
  // A damaged row is reported and left out, and the rest of the save is still exported.
  const ProgressBackup backup = WriteProgressBackup(session.db());
  // Written whole or not at all, through a fresh temporary file: a half-written backup is worse than none.
  try {
    ReplaceFile(target, backup.text);
  } catch (const std::system_error& e) {
    std::cerr << "pinlock save export: " << e.what() << "\n";
    return 1;
  }
  std::cout << "exported " << backup.rows << " rows to " << target.string() << "\n";
  // Rows left out are reported on standard error, and the status stays 0: the file was written, so
  // a script that needs a complete backup has to watch these messages too.
  if (backup.untrusted > 0)
    std::cerr << "pinlock save export: left out " << backup.untrusted << " rows whose hash fails\n";
  if (backup.damaged > 0)
    std::cerr << "pinlock save export: left out " << backup.damaged << " damaged rows (they do not decrypt)\n";
  return 0;
}

// Prints the problem under the file's name and returns the status, so each check in RunImport can
// report and leave in one statement.
int ImportError(const std::string& file, const std::string& problem) {
  std::cerr << "pinlock save import: " << file << ": " << problem << "\n";
  return 1;
}

int RunImport(const SaveOptions& options) {
  std::error_code error;
  // With an error_code the lookup does not throw: a path that cannot be examined gives false and
  // is reported like a folder would be.
  if (!std::filesystem::is_regular_file(options.file, error)) return ImportError(options.file, "not a regular file");
  const auto size = std::filesystem::file_size(options.file, error);
  if (error) return ImportError(options.file, "cannot be read: " + error.message());
  // Compared before the file is opened, so an oversized one is refused unread. A file of exactly
  // kMaxFileBytes passes.
  if (size > SaveExport::kMaxFileBytes)
    return ImportError(options.file,
                       "larger than " + std::to_string(SaveExport::kMaxFileBytes) + " bytes; not a save export");
  SaveExport file;
  try {
    // Read as it streams in: only the rows are held.
    std::ifstream in(options.file, std::ios::binary);
    // A stream that fails to open does not throw by itself, so it is tested before
    // CheckProgressBackup reads from it.
    if (!in) return ImportError(options.file, "cannot be read");
    file = CheckProgressBackup(in);
  } catch (const SaveExportError& e) {
    return ImportError(options.file, e.what());
  }
  // The save becomes the export: all of it, or nothing when a write fails.
  SaveSession session(Use::Write);
  ReplaceProgress(session.db(), file);
  std::cout << "imported " << file.rows.size() << " rows into the save\n";
  return 0;
}

// Runs one subcommand and names it in the message when it throws. bad_alloc derives from
// std::exception, so its handler has to come first or the general one would take it.
int Guarded(const char* action, int (*run)(const SaveOptions&), const SaveOptions& options) {
  try {
    return run(options);
  } catch (const std::bad_alloc&) {
    // An import's transaction is rolled back on the way out: the save is as it was.
    std::cerr << "pinlock save " << action << ": not enough memory; the save is unchanged\n";
    return 1;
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

  // Copies the options pointer, which keeps the options alive, and the plain subcommand pointers,
  // which do not keep anything alive: the subcommands belong to `app`, so it must still exist when
  // this runs.
  return std::pair<CLI::App*, CommandRun>{save, [=] {
                                            // Tested in this order, and the first subcommand found
                                            // parsed is the one that runs. With none named, the
                                            // message below lists them and the status is that of
                                            // bad input.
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
