// Raw save files: whatever bytes lie in save.db (and its journal), the save opens (moving a damaged file
// aside and starting fresh) or fails with an error, and the user store then reads and writes. A third
// kind of input plants rows, with hashes that pass, in a real save's table: the reader's own paths
// (decryption, the typed readings) on values nobody checked.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz_input.hpp"
#include "persistence/errors.hpp"
#include "persistence/save_database.hpp"
#include "persistence/user_db.hpp"

namespace {

namespace fs = std::filesystem;

// The game's own settings (data/settings.json), so the seed saves made by the game read here; the device
// id is PINLOCK_DEVICE_ID=fuzz-device.
pinlock::PersistenceSettings Settings() {
  pinlock::PersistenceSettings s;
  s.userCipherKey = "0xijgxmf3wjagjfzggs22lxkma9uva1s";
  s.configCipherKey = "xe7w70v6r0zhr2qg2qw3bb4nmy1zpdfr";
  s.localConfigCipherKey = "hyccp5cbj9armf3yb1wczgitsq72m5ok";
  s.secret = -570101295700992893;
  s.userChanger = 414652962241;
  s.configChanger = 225667713825;
  s.deviceAppId = "52a1226a2956dd675499d113891faab6";
  return s;
}

// In memory where the machine has it: every opening syncs the save, which on a disk is most of the time.
fs::path Folder() {
  static const fs::path folder = [] {
    std::error_code error;
    const fs::path shared = "/dev/shm";
    const fs::path base =
        fs::is_directory(shared, error) && ::access(shared.c_str(), W_OK) == 0 ? shared : fs::temp_directory_path();
    return base / ("pinlock-fuzz-save-" + std::to_string(::getpid()));
  }();
  return folder;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A real save holding one value, made once; each input starts from a copy of its bytes.
const std::string& RealSave() {
  static const std::string bytes = [] {
    const fs::path folder = Folder() / "template";
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
      pinlock::UserDB::Engine db(pinlock::OpenSaveDatabase(folder / "save.db"), Settings(), "fuzz-device");
      db.Set("levelNumber", 7);
    }
    std::ostringstream text;
    text << std::ifstream(folder / "save.db", std::ios::binary).rdbuf();
    fs::remove_all(folder);
    return text.str();
  }();
  return bytes;
}

// Each line of the input is a row: its first byte the type (and whether the data is planted as cipher
// text of the rest or as it is), then the key, a tab, and the value.
void PlantRows(const fs::path& file, std::string_view input) {
  auto connection = pinlock::SqlConnection::Open(file);
  pinlock::UserDB::Engine db(connection, Settings(), "fuzz-device");
  auto insert = connection->Prepare(
      "INSERT OR REPLACE INTO Document (key, data, dkey, ddata, groupId, type, hash) VALUES (?, ?, '', '', 2, ?, ?)");
  while (!input.empty()) {
    const std::size_t end = std::min(input.find('\n'), input.size());
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(std::min(end + 1, input.size()));
    if (line.size() < 2) continue;
    const std::size_t tab = std::min(line.find('\t', 1), line.size());
    const std::string_view key = line.substr(1, tab - 1);
    const std::string_view value = line.substr(std::min(tab + 1, line.size()));
    try {
      pinlock::DocumentDB::Document row;
      row.key = db.crypto().Encrypte(key);
      row.data = (line[0] & 0x80) != 0 ? std::string(value) : db.crypto().Encrypte(value);
      row.groupId = 2;
      row.type = line[0] & 0x07;
      const std::int64_t hash = db.CalculateHash(row);
      const pinlock::SqlStatement::Scope scope(insert);
      insert.Bind(1, std::string_view(row.key)).Bind(2, std::string_view(*row.data)).Bind(3, row.type).Bind(4, hash);
      insert.Run();
    } catch (const pinlock::FormatError&) {
      // a text that is not UTF-8: the game never writes one
    }
  }
}

void ReadEverything(pinlock::UserDB::Engine& db) {
  for (const auto& row : db.AllRows()) {
    (void)db.HashOk(row);
    std::string key;
    try {
      key = db.crypto().Decrypt(row.key);
    } catch (const pinlock::CipherError&) {
      continue;
    } catch (const pinlock::FormatError&) {
      continue;
    }
    try {
      (void)db.GetString(key, "");
      (void)db.GetInt(key, 1);
      (void)db.GetLong(key, 1);
      (void)db.GetFloat(key, 1.0f);
      (void)db.GetBoolean(key, false);
      (void)db.GetDictionary(key, std::nullopt);
      (void)db.GetList(key, std::nullopt);
      (void)db.GetRawString(key);
      (void)db.HasKey(key);
    } catch (const pinlock::FormatError&) {
    } catch (const pinlock::CipherError&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto folder = Folder() / "save";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const auto file = folder / "save.db";
  // The first byte picks where the rest goes: the save itself, a journal beside a real save, or rows in it.
  const int kind = size > 0 ? data[0] % 3 : 0;
  const std::string_view bytes = size > 0 ? fuzz::Text(data + 1, size - 1) : std::string_view();
  if (kind == 0) {
    WriteFile(file, bytes);
  } else {
    WriteFile(file, RealSave());
    if (kind == 1) WriteFile(folder / "save.db-wal", bytes);
    if (kind == 2) PlantRows(file, bytes);
  }
  try {
    auto connection = pinlock::OpenSaveDatabase(file);
    pinlock::UserDB::Engine db(connection, Settings(), "fuzz-device");
    ReadEverything(db);
    db.Set("coins", 25);
    if (db.GetInt("coins", 0) != 25) std::abort();
  } catch (const pinlock::SqlError&) {
  }
  return 0;
}
