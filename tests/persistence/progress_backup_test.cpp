// A progress backup moves between devices: written on one, it restores on another whose device key
// differs, and a file that was changed, cut short or is of another version is refused with the store
// left as it was.
#include "persistence/progress_backup.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/da.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/sqldb.hpp"
#include "support/temp_dir.hpp"

namespace {

using pinlock::SaveExportError;
using pinlock::UserDB;

// One install of the game: its own data folder and device id, and the user store as the game opens it.
class Device {
 public:
  // The data folder and device id are set for the whole process, and before the components are
  // added, since opening the store depends on them. Two devices must therefore not be alive at
  // once.
  explicit Device(const std::string& id) {
    pinlock::SetAssetsFolderDefault(PINLOCK_SOURCE_DATA_DIR);
    pinlock::DataFolder::Set(folder_.path());
    ::setenv("PINLOCK_DEVICE_ID", id.c_str(), 1);
    auto& object = world_.CreateScene("game").CreateObject("stores");
    object.AddComponent<pinlock::SQLDB>();
    // The world owns the component; users_ only points to it. SQLDB is added first because the
    // user store works on its database.
    users_ = &object.AddComponent<UserDB>();
    (void)users_->db();
  }
  ~Device() {
    pinlock::DataFolder::Reset();
    ::unsetenv("PINLOCK_DEVICE_ID");
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  [[nodiscard]] UserDB::Engine& db() { return users_->db(); }
  // A result of -1 means there is no readable row for the key, so tests store no -1 themselves.
  [[nodiscard]] int Int(const char* key) { return pinlock::DAInt(db(), key, -1).Value(); }
  void Set(const char* key, int value) { pinlock::DAInt(db(), key, -1).Set(value); }
  [[nodiscard]] bool AllRowsHashOk() {
    for (const auto& row : db().AllRows())
      if (!db().HashOk(row)) return false;
    return true;
  }

 private:
  // Declared before the world so that it is destroyed after it: the folder outlives the stores
  // that keep a database in it.
  testing_support::TempDir folder_;
  engine::World world_;
  UserDB* users_ = nullptr;
};

// Only the text leaves this function. The phone is destroyed on return, which frees the
// process-wide folder and device id for the tablet.
std::string BackupOfLevel7With420Coins() {
  Device phone("phone-0001");
  phone.Set("levelNumber", 7);
  phone.Set("coins", 420);
  pinlock::DAString(phone.db(), "hatWorn", "").Set("crown");
  const pinlock::ProgressBackup backup = pinlock::WriteProgressBackup(phone.db());
  EXPECT_EQ(backup.rows, 3u);
  EXPECT_EQ(backup.untrusted + backup.damaged, 0u);
  return backup.text;
}

TEST(ProgressBackup, RestoresOnAnotherDeviceWithItsOwnKeyAndReplacesWhatWasThere) {
  const std::string text = BackupOfLevel7With420Coins();
  Device tablet("tablet-0002");
  tablet.Set("levelNumber", 2);
  tablet.Set("giftProgress", 5);

  // The check is an argument, so it runs to its end before ReplaceProgress starts; a file it
  // refuses never reaches the store.
  pinlock::ReplaceProgress(tablet.db(), pinlock::CheckProgressBackup(text));

  EXPECT_EQ(tablet.Int("levelNumber"), 7);
  EXPECT_EQ(tablet.Int("coins"), 420);
  EXPECT_EQ(pinlock::DAString(tablet.db(), "hatWorn", "").Value(), "crown");
  EXPECT_EQ(tablet.Int("giftProgress"), -1) << "the backup replaces the progress, it does not merge into it";
  EXPECT_TRUE(tablet.AllRowsHashOk()) << "the rows are signed again with this device's key";
}

TEST(ProgressBackup, AChangedCutOrForeignFileIsRefusedForItsReasonAndChangesNothing) {
  const std::string text = BackupOfLevel7With420Coins();
  const auto replaced = [&](const std::string& pattern, const std::string& with) {
    std::string copy = std::regex_replace(text, std::regex(pattern), with, std::regex_constants::format_first_only);
    // A pattern that no longer matches would leave the text unchanged, and its case would then
    // test a good backup.
    EXPECT_NE(copy, text) << pattern;
    return copy;
  };
  struct Case {
    const char* what;
    std::string file;
    SaveExportError::Kind kind;
  };
  // Edits that leave readable JSON count as changed, even when the check itself is taken out,
  // while text that breaks off is damaged. Another version or group has its own kind, not changed,
  // so the player can be told the real reason.
  const std::vector<Case> cases = {
      {"a row's type changed", replaced("\"type\": 1", "\"type\": 4"), SaveExportError::Kind::changed},
      {"a row's value swapped", replaced("\"data\": \"[^\"]+\"", "\"data\": \"aGVsbG8=\""),
       SaveExportError::Kind::changed},
      {"its check removed", replaced(",\\s*\"check\": \"[0-9a-f]+\"", ""), SaveExportError::Kind::changed},
      {"cut short", text.substr(0, text.size() / 2), SaveExportError::Kind::damaged},
      {"cut before its last brace", text.substr(0, text.rfind('}')), SaveExportError::Kind::damaged},
      {"empty", "", SaveExportError::Kind::damaged},
      {"a later version", replaced("\"version\": 1", "\"version\": 2"), SaveExportError::Kind::otherVersion},
      {"another game's JSON", "{\"levels\": [1, 2, 3]}", SaveExportError::Kind::notABackup},
      {"the configuration group", replaced("\"groupId\": 2", "\"groupId\": 1"), SaveExportError::Kind::notABackup},
  };

  // One tablet serves all the cases, so its two values must survive each refusal in turn.
  Device tablet("tablet-0002");
  tablet.Set("levelNumber", 2);
  tablet.Set("coins", 15);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      pinlock::ReplaceProgress(tablet.db(), pinlock::CheckProgressBackup(c.file));
      // This records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "restored";
    } catch (const SaveExportError& e) {
      EXPECT_EQ(e.kind(), c.kind) << e.what();
    }
    EXPECT_EQ(tablet.Int("levelNumber"), 2);
    EXPECT_EQ(tablet.Int("coins"), 15);
    // The two values alone would not show a row that was added; the count does.
    EXPECT_EQ(tablet.db().AllRows().size(), 2u);
  }
}

TEST(ProgressBackup, RowsChangedOutsideTheGameAreLeftOutOfTheBackup) {
  Device phone("phone-0001");
  phone.Set("levelNumber", 7);
  // Coins has to be written last, because the SQL below picks its row by the highest rowid.
  phone.Set("coins", 420);
  // A coin count edited in the database by hand: its hash no longer matches.
  pinlock::SQLDB::manager().Execute(
      "UPDATE Document SET hash = hash + 1 WHERE rowid = (SELECT MAX(rowid) FROM Document)");
  const pinlock::ProgressBackup backup = pinlock::WriteProgressBackup(phone.db());
  EXPECT_EQ(backup.rows, 1u);
  EXPECT_EQ(backup.untrusted, 1u);
  // The row left out does not spoil the backup: its text passes the check with the one good row.
  const auto restored = pinlock::CheckProgressBackup(backup.text);
  EXPECT_EQ(restored.rows.size(), 1u);
}

}  // namespace
