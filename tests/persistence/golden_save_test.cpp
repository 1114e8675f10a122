// The file-format guard: a save made once with the shipped settings (data/settings.json) and kept in
// tests/persistence/golden/save.db, read back with the settings as they are now. A change to a cipher
// key, the hash secret, either store's changer, the device key, the row hash or a value's text form
// makes players' saves read as empty; it fails here first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/config_db.hpp"
#include "persistence/save_database.hpp"
#include "persistence/user_db.hpp"
#include "store_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using pinlock::DataType;

// The device the golden save was made on.
constexpr const char* kGoldenDevice = "golden-device-0001";

struct Row {
  const char* key;
  DataType type;
  const char* text;  // the value's text form, as stored before encryption
};

// Every key of the user store, as the game writes them, and every type.
const std::vector<Row> kUserRows = {
    {"levelNumber", DataType::Integer, "12"},
    {"coins", DataType::Integer, "345"},
    {"settings", DataType::Dictionary, R"({"tapticOn":true,"musicOn":false,"fxOn":true,"lang":"fra"})"},
    {"hatactive", DataType::Dictionary, "3"},
    {"animalActive", DataType::Dictionary, "1"},
    {"hatbuyed", DataType::Dictionary, R"({"list":[9,3,5]})"},
    {"animalbuyed", DataType::Dictionary, R"({"list":[0,1]})"},
    {"progression", DataType::Dictionary, R"({"step":2,"index":1})"},
    {"unlockAnimalProgressionIndex", DataType::Integer, "1"},
    {"statistics", DataType::Dictionary,
     R"({"played":14,"won":11,"currentStreak":4,"bestStreak":6,"winsByLines":[0,1,3,4,2,1]})"},
    {"levelInProgress", DataType::Dictionary,
     R"({"level":12,"cells":4,"lines":8,"guess":[0,1,2,3,4],"codeCheck":1234567,"placed":[0,2]})"},
    {"golden.string", DataType::String, "Zoé 🦊 \"quoted\""},
    {"golden.long", DataType::Long, "-9007199254740993"},
    {"golden.float", DataType::Float, "1.5"},
    {"golden.bool", DataType::Boolean, "1"},
    {"golden.list", DataType::List, R"([1,"two",{"three":3}])"},
};
const std::vector<Row> kConfigRows = {{"golden.config", DataType::String, "from the configuration group"}};

class GoldenSaveTest : public persistence_test::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    ::setenv("PINLOCK_DEVICE_ID", kGoldenDevice, 1);
    // A copy: opening a save may write to it (its journal, its identity).
    fs::copy_file(fs::path(PINLOCK_SOURCE_DATA_DIR).parent_path() / "tests/persistence/golden/save.db",
                  dir() / "save.db");
  }
};

template <class Store>
void ExpectRows(const std::vector<Row>& rows) {
  Store store(pinlock::OpenSaveDatabase(pinlock::DataFolder::Path() / "save.db"));
  EXPECT_EQ(store.Count(), static_cast<std::int32_t>(rows.size()));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(store.Get(row.key, row.type), std::optional<std::string>(row.text));
  }
  for (const auto& stored : store.AllRows()) EXPECT_TRUE(store.HashOk(stored));
}

TEST_F(GoldenSaveTest, EveryKeyAndTypeReadsBackUnderTheShippedSettings) {
  ExpectRows<pinlock::UserDB::Engine>(kUserRows);
  ExpectRows<pinlock::ConfigDB::Engine>(kConfigRows);
  pinlock::UserDB::Engine users(pinlock::OpenSaveDatabase(dir() / "save.db"));
  EXPECT_EQ(users.GetLong("golden.long", 0), -9007199254740993);
  EXPECT_FLOAT_EQ(users.GetFloat("golden.float", 0.0f), 1.5f);
  EXPECT_TRUE(users.GetBoolean("golden.bool", false));
  EXPECT_EQ(users.GetList("golden.list", std::nullopt)->size(), 3u);
}

TEST_F(GoldenSaveTest, OnAnotherDeviceNothingReads) {
  ::setenv("PINLOCK_DEVICE_ID", "another-device", 1);
  pinlock::UserDB::Engine users(pinlock::OpenSaveDatabase(dir() / "save.db"));
  EXPECT_EQ(users.GetInt("levelNumber", -1), -1);
  EXPECT_EQ(users.Count(), static_cast<std::int32_t>(kUserRows.size()));
}

}  // namespace
