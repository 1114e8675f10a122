#include "persistence/save_database.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/da.hpp"
#include "persistence/errors.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"
#include "store_fixture.hpp"
#include "support/log_capture.hpp"

namespace {

namespace fs = std::filesystem;
using pinlock::UserDB;

class SaveDatabaseTest : public persistence_test::DataFolderTest {
 protected:
  fs::path save() const { return dir() / "save.db"; }
  // The damaged files moved aside, without their journal files.
  std::vector<fs::path> Aside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir())) {
      const std::string name = entry.path().filename().string();
      // A save moved aside takes its journal files along under the same name plus their suffix.
      // Counting those would make one damaged save look like several.
      if (name.starts_with("save.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        found.push_back(entry.path());
    }
    // A directory_iterator gives entries in no fixed order; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
  }
  static void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Plays one run: the scene's user store reads or writes the coins.
  int Coins(std::optional<int> set = std::nullopt) {
    // The world lives for this one call, so calling Coins twice is like starting the game twice.
    // coins is declared last and so destroyed first, before the world with the store it was built
    // on.
    engine::World world;
    auto& object = world.CreateScene("game").CreateObject("stores");
    object.AddComponent<pinlock::SQLDB>();
    auto& users = object.AddComponent<UserDB>();
    pinlock::DAInt coins(users.db(), "coins", 0);
    if (set) coins.Set(*set);
    return coins.Value();
  }
};

TEST_F(SaveDatabaseTest, AFileThatIsNoDatabaseIsMovedAsideAndAFreshSaveStarts) {
  // These bytes lack the header that every non-empty SQLite file starts with, so the file is no
  // database at all, unlike the one with damaged pages below.
  const std::string garbage(8192, 'x');
  Write(save(), garbage);
  Write(dir() / "save.db-wal", "stale log");
  testing_support::LogCapture log;
  EXPECT_EQ(Coins(5), 5);
  const auto aside = Aside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(Read(aside[0]), garbage) << "nothing is deleted";
  EXPECT_EQ(Read(aside[0].string() + "-wal"), "stale log");
  EXPECT_TRUE(log.Contains(engine::Severity::Error, save().string()));
  EXPECT_TRUE(log.Contains(engine::Severity::Error, aside[0].string()));
  // This second world reads 5 from disk, which rules out that the first run merely kept it in
  // memory. The unchanged count after it shows that the fresh save was not itself taken for
  // damaged.
  EXPECT_EQ(Coins(), 5) << "the fresh save keeps what is written to it";
  EXPECT_EQ(Aside().size(), aside.size());
}

TEST_F(SaveDatabaseTest, ADatabaseWithDamagedPagesIsMovedAside) {
  EXPECT_EQ(Coins(9), 9);
  {
    // Fold the log into the file so that the damage below hits the only copy.
    auto connection = pinlock::SqlConnection::Open(save());
    connection->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  std::string bytes = Read(save());
  ASSERT_GE(bytes.size(), 8192u);
  // The first 4096 bytes stay whole, SQLite header included, so the file still looks like a
  // database and the damage shows only further in. The filler varies by position: at 4196 it is
  // 4196 * 31 = 130076, whose low byte is 28.
  for (std::size_t i = 4096 + 100; i < 8192; ++i) bytes[i] = static_cast<char>(i * 31);
  Write(save(), bytes);
  testing_support::LogCapture log;
  // The 9 went away with the damaged file, so the default of 0 comes back.
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Aside().size(), 1u);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "damaged"));
}

TEST_F(SaveDatabaseTest, TheAsideNameCarriesTheUtcTimeAndNeverReplacesAnEarlierOne) {
  const fs::path first = pinlock::CorruptSaveName(save());
  const std::string name = first.filename().string();
  // The time differs from run to run, so the length and the fixed characters are compared. The
  // prefix takes 16 characters and the date 8, which puts the T at index 24.
  ASSERT_EQ(name.size(), std::string("save.db.corrupt-20240131T235959Z").size()) << name;
  EXPECT_EQ(name.substr(0, 16), "save.db.corrupt-");
  EXPECT_EQ(name[24], 'T');
  EXPECT_EQ(name.back(), 'Z');
  // With the first name taken, a second call within the same second has to find another. If the
  // clock has moved on, the names differ anyway, so the test does not depend on timing.
  Write(first, "taken");
  const fs::path second = pinlock::CorruptSaveName(save());
  EXPECT_NE(second, first);
  EXPECT_FALSE(fs::exists(second));
}

TEST_F(SaveDatabaseTest, AnEmptyFileIsAFreshDatabase) {
  // SQLite takes a file of zero bytes for an empty database, so there is nothing to move aside.
  Write(save(), "");
  EXPECT_EQ(Coins(3), 3);
  EXPECT_TRUE(Aside().empty());
}

TEST_F(SaveDatabaseTest, ASaveThatCannotBeOpenedLeavesTheGameRunningInMemory) {
  fs::create_directories(save());  // a folder where the file should be
  testing_support::LogCapture log;
  EXPECT_EQ(Coins(4), 4) << "the run keeps its values in memory";
  // The 4 of the run before is gone: its memory store ended with its world and nothing reached the
  // disk.
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, save().string()));
  EXPECT_TRUE(fs::is_directory(save()));

  engine::World world;
  auto& sql = world.CreateScene("game").CreateObject("stores").AddComponent<pinlock::SQLDB>();
  (void)sql.instanceManager();
  EXPECT_TRUE(sql.isUnsaved()) << "so that the player can be told";
}

TEST_F(SaveDatabaseTest, WithoutTheMemoryFallbackTheOpeningErrorReachesTheCaller) {
  fs::create_directories(save());
  engine::World world;
  auto& object = world.CreateScene("game").CreateObject("stores");
  // Turned off before users.db() is called, because that call is where the opening error comes
  // out.
  object.AddComponent<pinlock::SQLDB>().m_memoryWhenUnavailable = false;
  auto& users = object.AddComponent<UserDB>();
  EXPECT_THROW((void)users.db(), pinlock::SqlError);
}

TEST_F(SaveDatabaseTest, AFullDiskReachesTheWriterAsAnErrorAndEarlierValuesStay) {
  auto connection = pinlock::OpenSaveDatabase(save());
  auto store = persistence_test::MemoryStore(connection);
  store->Set("coins", 1);
  const auto pages = connection->QueryText("PRAGMA page_count");
  // Holding the file at its present page count imitates a full disk: a Set succeeds while the
  // existing pages have room and fails once SQLite needs a new one. The loop offers 10000 * 500 =
  // 5,000,000 bytes of values, so it must hit the limit long before its end.
  connection->Execute("PRAGMA max_page_count = " + *pages);
  try {
    for (int i = 0; i < 10000; ++i) store->Set("key" + std::to_string(i), std::string(500, 'v'));
    FAIL() << "the database never filled up";
  } catch (const pinlock::SqlError& error) {
    EXPECT_EQ(error.code(), SQLITE_FULL);
    EXPECT_NE(std::string(error.what()).find(save().string()), std::string::npos) << error.what();
  }
  // The refused write takes nothing with it: the value stored before the limit still reads back
  // over the same connection.
  EXPECT_EQ(store->GetInt("coins", 0), 1);
}

// A save that opened fine and then refuses writes (a read-only file, a full disk).
class RefusedWriteTest : public SaveDatabaseTest {
 protected:
  void SetUp() override {
    SaveDatabaseTest::SetUp();
    auto& object = world_.CreateScene("game").CreateObject("stores");
    sql_ = &object.AddComponent<pinlock::SQLDB>();
    users_ = &object.AddComponent<UserDB>();
    pinlock::DAInt(users_->db(), "coins", 0).Set(7);
    // query_only makes the connection refuse changes while reads still work. It has to follow the
    // Set above, which puts the 7 on disk for the tests to find.
    pinlock::SQLDB::manager().Execute("PRAGMA query_only = 1");
  }
  engine::World world_;
  pinlock::SQLDB* sql_ = nullptr;
  UserDB* users_ = nullptr;
};

TEST_F(RefusedWriteTest, TheRunGoesOnInMemoryWithWhatTheSaveHeldAndSaysSoOnce) {
  std::vector<bool> seen;
  const auto watch = sql_->unsaved().Subscribe([&](bool unsaved) { seen.push_back(unsaved); });
  testing_support::LogCapture log;
  pinlock::DAInt level(users_->db(), "levelNumber", 1);
  level.Set(2);
  EXPECT_EQ(level.Value(), 2) << "the refused write lands in memory";
  EXPECT_EQ(pinlock::DAInt(users_->db(), "coins", 0).Value(), 7) << "earlier values come along";
  level.Set(3);
  users_->db().RemoveAll();
  EXPECT_TRUE(sql_->isUnsaved());
  // The false is the state at subscribing, the true comes from the first refused write. Set(3) and
  // RemoveAll add nothing, since the run is by then in memory; the single logged error below shows
  // the same.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_EQ(log.Count(engine::Severity::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "this run goes on without saving"));
}

TEST_F(RefusedWriteTest, WithoutTheMemoryFallbackTheWriteErrorReachesTheCaller) {
  // SetUp has already opened the save, so the field is seen to count at the time of a write as
  // well as at opening.
  sql_->m_memoryWhenUnavailable = false;
  EXPECT_THROW(pinlock::DAInt(users_->db(), "levelNumber", 1).Set(2), pinlock::SqlError);
  EXPECT_FALSE(sql_->isUnsaved());
}

TEST_F(SaveDatabaseTest, TheSaveIsOpenedForDurableWrites) {
  auto connection = pinlock::OpenSaveDatabase(save());
  EXPECT_EQ(connection->QueryText("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(connection->QueryText("PRAGMA synchronous"), "2") << "FULL";
}

TEST_F(SaveDatabaseTest, UnsyncedCommitsLastAsLongAsTheirScopeAndOnlyOutsideATransactionInTheLog) {
  auto connection = pinlock::OpenSaveDatabase(save());
  {
    const pinlock::SqlUnsyncedCommits unsynced(*connection);
    EXPECT_EQ(connection->QueryText("PRAGMA synchronous"), "1") << "NORMAL";
  }
  EXPECT_EQ(connection->QueryText("PRAGMA synchronous"), "2") << "FULL again";
  {
    pinlock::SqlTransaction open(*connection);
    // SQLite does not let the synchronous level change inside a transaction, so the order of these
    // two objects matters: the transaction is open first and the level stays at 2.
    const pinlock::SqlUnsyncedCommits unsynced(*connection);
    EXPECT_EQ(connection->QueryText("PRAGMA synchronous"), "2") << "an open transaction's commit stays synced";
  }
  // In the write-ahead log mode a commit that is not synced can be lost in a power cut but leaves
  // the database whole. A rollback journal gives no such promise, so the level must stay FULL
  // here.
  connection->Execute("PRAGMA journal_mode=DELETE");
  {
    const pinlock::SqlUnsyncedCommits unsynced(*connection);
    EXPECT_EQ(connection->QueryText("PRAGMA synchronous"), "2") << "without the log a commit stays synced";
  }
}

}  // namespace
