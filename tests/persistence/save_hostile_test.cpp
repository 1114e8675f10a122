// The save under attack: journals from elsewhere, damage the quick check misses, games and tools racing.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <thread>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/da.hpp"
#include "persistence/errors.hpp"
#include "persistence/run_lock.hpp"
#include "persistence/save_database.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"
#include "store_fixture.hpp"
#include "support/log_capture.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Severity;
using persistence_test::MemoryStore;

class SaveHostileTest : public persistence_test::DataFolderTest {
 protected:
  fs::path save() const { return dir() / "save.db"; }
  std::vector<fs::path> Named(const std::string& part) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir())) {
      if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path());
    }
    return found;
  }
  // One run of the game's store on the save: the level read, after writing `set` when given.
  int Level(std::optional<int> set = std::nullopt) {
    engine::World world;
    auto& object = world.CreateScene("game").CreateObject("stores");
    object.AddComponent<pinlock::SQLDB>();
    auto& users = object.AddComponent<pinlock::UserDB>();
    // A save without this value reads as 1, so the tests, which store other numbers, can tell kept
    // progress from a fresh start.
    pinlock::DAInt level(users.db(), "levelNumber", 1);
    if (set) level.Set(*set);
    return level.Value();
  }
  // The save's files as a process killed now would leave them: the journal still holds the last writes.
  static void CopyWhileOpen(const fs::path& from, const fs::path& to) {
    // Call this while a connection to `from` is still open. SQLite folds the log into the database
    // and deletes it when the last connection closes, and copy_file throws when a source file is
    // missing.
    for (const char* suffix : {"", "-wal", "-shm"}) {
      fs::copy_file(from.string() + suffix, to.string() + suffix, fs::copy_options::overwrite_existing);
    }
  }
};

// However the other save's journal began, it carries that save's id.
TEST_F(SaveHostileTest, AJournalFromAnotherSaveIsMovedAsideAndThePlayersProgressKept) {
  using Writes = std::function<void(pinlock::SqlConnection&, pinlock::DocumentDB&)>;
  const std::vector<std::pair<std::string, Writes>> table = {
      {"the first write after opening",
       [](pinlock::SqlConnection&, pinlock::DocumentDB& store) { store.Set("levelNumber", 40); }},
      {"writes after a checkpoint started the journal again",
       [](pinlock::SqlConnection& connection, pinlock::DocumentDB& store) {
         store.Set("coins", 3);
         (void)connection.QueryText("PRAGMA wal_checkpoint(PASSIVE)");
         // The checkpoint has copied the log into the database, and no reader holds on to it, so
         // SQLite begins this write at the head of the log again, over the old frames, instead of
         // appending.
         store.Set("levelNumber", 40);
         store.Set("coins", 4);
       }},
      {"a write after the journal was emptied",
       [](pinlock::SqlConnection& connection, pinlock::DocumentDB& store) {
         store.Set("coins", 3);
         (void)connection.QueryText("PRAGMA wal_checkpoint(TRUNCATE)");
         // TRUNCATE has cut the log to zero bytes, so this write has to start it with a new
         // header.
         store.Set("levelNumber", 40);
       }},
  };
  for (const auto& [how, write] : table) {
    SCOPED_TRACE(how);
    // The rows of the table share one data folder, so each starts by emptying it, including the
    // files the row before had moved aside.
    for (const auto& entry : fs::directory_iterator(dir())) fs::remove_all(entry.path());
    EXPECT_EQ(Level(5), 5);
    const testing_support::TempDir other;
    {
      auto connection = pinlock::OpenSaveDatabase(other.path() / "save.db");
      auto store = MemoryStore(connection);
      write(*connection, *store);
      // Copied inside the block, while the other save's connection still keeps its journal on
      // disk.
      CopyWhileOpen(other.path() / "save.db", dir() / "foreign.db");
    }
    // Only the journal files take the player's file names; the other save's database is dropped.
    // SQLite pairs a log with a database by name alone, so an ordinary open could replay level 40
    // into the player's save.
    fs::rename(dir() / "foreign.db-wal", dir() / "save.db-wal");
    fs::rename(dir() / "foreign.db-shm", dir() / "save.db-shm");
    fs::remove(dir() / "foreign.db");

    testing_support::LogCapture log;
    EXPECT_EQ(Level(), 5) << "the player's progress, not the other save's";
    EXPECT_EQ(Named("save.db-wal.foreign-").size(), 1u);
    EXPECT_EQ(Named("save.db-shm.foreign-").size(), 1u);
    EXPECT_TRUE(log.Contains(Severity::Error, "is not its own"));
    // Two files were moved, but they are reported in one message.
    EXPECT_EQ(log.Count(Severity::Error), 1u);
    auto connection = pinlock::SqlConnection::Open(save());
    // The full check also compares the indexes with their tables, so pages mixed in from the other
    // save would show here.
    EXPECT_EQ(connection->QueryText("PRAGMA integrity_check"), "ok");
  }
}

// Older saves counted every write in the identity table through triggers: a second page in every commit.
TEST_F(SaveHostileTest, TheIdentityIsWrittenOncePerJournalNotOncePerWrite) {
  EXPECT_EQ(Level(5), 5);
  std::string id;
  {
    auto connection = pinlock::SqlConnection::Open(save());
    id = connection->QueryText("SELECT id FROM SaveIdentity").value_or("");
    // Gives the save the triggers of an older one. The next opening has to drop them and still
    // keep the id read above.
    connection->Execute(
        "CREATE TRIGGER SaveIdentityOnInsert AFTER INSERT ON Document "
        "BEGIN UPDATE SaveIdentity SET writes = writes + 1; END;"
        "CREATE TRIGGER SaveIdentityOnUpdate AFTER UPDATE ON Document "
        "BEGIN UPDATE SaveIdentity SET writes = writes + 1; END;");
  }
  ASSERT_FALSE(id.empty());
  auto connection = pinlock::OpenSaveDatabase(save());
  EXPECT_EQ(connection->QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'"), "0");
  // If the row is missing, the text is empty and stoi throws, which fails the test.
  const auto writes = [&] { return std::stoi(connection->QueryText("SELECT writes FROM SaveIdentity").value_or("")); };
  // Read after the opening, so that whatever the opening itself writes is not counted.
  const int before = writes();
  auto store = MemoryStore(connection);
  for (int i = 0; i < 20; ++i) store->Set("coins", i);
  // Twenty writes into the same journal raise the counter by 1. With the triggers still in place
  // it would have risen with each of them.
  EXPECT_EQ(writes(), before + 1);
  EXPECT_EQ(connection->QueryText("SELECT id FROM SaveIdentity"), id) << "the same save";
}

TEST_F(SaveHostileTest, TheSavesOwnJournalLeftByACrashIsReplayed) {
  EXPECT_EQ(Level(5), 5);
  const testing_support::TempDir crashed;
  {
    auto connection = pinlock::OpenSaveDatabase(save());
    auto store = MemoryStore(connection);
    pinlock::UserDB::Engine users(connection);
    users.Set("levelNumber", 6);
    // Taken before the block closes the connection, so that level 6 can still be in the log, as
    // after a crash.
    CopyWhileOpen(save(), crashed.path() / "save.db");
  }
  // Closing the connection has folded level 6 into this file, so it is removed: only the copied
  // files may supply the value.
  fs::remove(save());
  CopyWhileOpen(crashed.path() / "save.db", save());
  EXPECT_EQ(Level(), 6);
  // The journal carries this save's own id, so the check for foreign journals has to leave it in
  // place.
  EXPECT_TRUE(Named("foreign").empty());
}

// Damage that the open-time structure check misses still stops every read; it is a damaged save.
TEST_F(SaveHostileTest, DamageTheQuickCheckMissesIsADamagedSave) {
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> table = {
      {"a stale index page",
       [](const fs::path& file) {
         auto connection = pinlock::SqlConnection::Open(file);
         const auto page = std::stoi(*connection->QueryText(
             "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Document'"));
         // Folds the log into the file, so that the bytes read next hold the current index page.
         connection->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
         std::string before;
         {
           std::ifstream in(file, std::ios::binary);
           before.assign(std::istreambuf_iterator<char>(in), {});
         }
         // These rows go into the table and its index after the copy was taken. Putting the old
         // index page back then leaves an index that is well formed in itself but does not match
         // the table, which SQLite's quick check does not compare.
         for (int i = 0; i < 40; ++i)
           connection->Execute("INSERT INTO Document VALUES ('k" + std::to_string(i) + "', 'd', '', '', 2, 1, 0)");
         connection->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
         // The connection has to be closed before the file is patched by hand; its cached pages or
         // its log could otherwise cover the change.
         connection.reset();
         std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
         // SQLite counts pages from 1, so page N starts at byte (N - 1) * 4096: page 3, for
         // example, at 8192.
         out.seekp(static_cast<std::streamoff>(page - 1) * 4096);
         out.write(before.data() + static_cast<std::ptrdiff_t>(page - 1) * 4096, 4096);
       }},
      {"a column named otherwise",
       [](const fs::path& file) {
         // SQLite compares column names without regard to case, so statements that name groupId
         // still run. The save counts as damaged all the same.
         pinlock::SqlConnection::Open(file)->Execute("ALTER TABLE Document RENAME COLUMN groupId TO GroupId");
       }},
      {"a Document table of another shape",
       [](const fs::path& file) {
         // A table with the right name and a key column is still there, so finding Document is not
         // enough to accept the save.
         pinlock::SqlConnection::Open(file)->Execute("DROP TABLE Document; CREATE TABLE Document (key TEXT, v)");
       }},
  };
  for (const auto& [damage, make] : table) {
    SCOPED_TRACE(damage);
    for (const auto& entry : fs::directory_iterator(dir())) fs::remove(entry.path());
    EXPECT_EQ(Level(7), 7);
    make(save());
    testing_support::LogCapture log;
    EXPECT_EQ(Level(), 1) << "a fresh start";
    const auto aside = Named("save.db.corrupt-");
    // Named also returns the -wal and -shm files that were moved along, so only the database
    // itself is counted.
    EXPECT_EQ(std::count_if(aside.begin(), aside.end(),
                            [](const fs::path& p) {
                              return p.extension() != ".db-wal" && !p.string().ends_with("-wal") &&
                                     !p.string().ends_with("-shm");
                            }),
              1)
        << "kept aside";
    EXPECT_EQ(log.Count(Severity::Error), 1u) << "one message";
    EXPECT_EQ(Level(3), 3) << "the fresh save works";
  }
}

// Two games, or a game and the save tool, starting together on a fresh data folder.
TEST_F(SaveHostileTest, StoresOpeningAndWritingTogetherNeverFail) {
  constexpr int kWriters = 8;
  std::vector<std::thread> writers;
  std::atomic<int> failures{0};
  for (int i = 0; i < kWriters; ++i) {
    writers.emplace_back([&, i] {
      // An exception that leaves a thread's function ends the whole test program, so it is caught
      // here and reported as a failure.
      try {
        // Each thread opens a connection of its own on a save that does not exist at first, so the
        // steps of opening race as well as the writes.
        auto store = MemoryStore(pinlock::OpenSaveDatabase(save()));
        store->Set("levelNumber", i);
        store->Set("coins" + std::to_string(i), i);
      } catch (const std::exception& e) {
        ++failures;
        ADD_FAILURE() << e.what();
      }
    });
  }
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(failures.load(), 0);
  auto store = MemoryStore(pinlock::OpenSaveDatabase(save()));
  // Eight separate coins keys and the one levelNumber that the threads share make 9; a smaller
  // count would mean a lost write.
  EXPECT_EQ(store->Count(), kWriters + 1);
}

TEST(RunLock, OneGamePerDataFolder) {
  const testing_support::TempDir dir;
  auto first = pinlock::RunLock::TryTake(dir.path());
  ASSERT_TRUE(first);
  EXPECT_TRUE(pinlock::RunLock::HeldByThisProcess());
  // The second attempt comes from the same process, so the lock has to hold within one process as
  // well as between two.
  EXPECT_FALSE(pinlock::RunLock::TryTake(dir.path())) << "a second game on the same folder";
  const testing_support::TempDir elsewhere;
  EXPECT_TRUE(pinlock::RunLock::TryTake(elsewhere.path())) << "another folder is another game";
  // Destroying the object is what gives the folder free again.
  first.reset();
  EXPECT_TRUE(pinlock::RunLock::TryTake(dir.path())) << "free again once the first game ends";
}

}  // namespace
