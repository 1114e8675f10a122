// Raw save files: whatever bytes lie in save.db (and its journal), the save opens (moving a damaged file
// aside and starting fresh) or fails with an error, and the user store then reads and writes.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz_input.hpp"
#include "persistence/errors.hpp"
#include "persistence/save_database.hpp"
#include "persistence/user_db.hpp"

namespace {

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

std::filesystem::path Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pinlock-fuzz-save-" + std::to_string(::getpid()));
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto folder = Folder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto file = folder / "save.db";
  // The first byte picks where the rest goes: the save itself, or a journal beside a real save.
  const bool journal = size > 0 && (data[0] & 1) == 1;
  const std::string_view bytes = size > 0 ? fuzz::Text(data + 1, size - 1) : std::string_view();
  if (journal) {
    {
      auto connection = pinlock::OpenSaveDatabase(file);
      pinlock::UserDB::Engine db(connection, Settings(), "fuzz-device");
      db.Set("levelNumber", 7);
    }
    std::ofstream(folder / "save.db-wal", std::ios::binary) << bytes;
  } else {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  try {
    auto connection = pinlock::OpenSaveDatabase(file);
    pinlock::UserDB::Engine db(connection, Settings(), "fuzz-device");
    for (const auto& row : db.AllRows()) (void)db.HashOk(row);
    try {
      (void)db.GetInt("levelNumber", 1);
      (void)db.GetDictionary("settings", std::nullopt);
    } catch (const pinlock::FormatError&) {
    } catch (const pinlock::CipherError&) {
    }
    db.Set("coins", 25);
    if (db.GetInt("coins", 0) != 25) std::abort();
  } catch (const pinlock::SqlError&) {
  }
  return 0;
}
