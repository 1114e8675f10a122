// Only the player's save is ever opened: what stands in the place of its files, and what checks leave.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "persistence/errors.hpp"
#include "persistence/save_database.hpp"
#include "store_fixture.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Severity;
using persistence_test::MemoryStore;

// The tables and journal mode of a database, read without touching it.
std::string Shape(const fs::path& file) {
  // Gives one line to compare before and after an opening. The database made by Victim reads "mine
  // v1"; a save opened through a link would add its own table names or turn v1 into v2. A file
  // that cannot be opened gives an empty text.
  sqlite3* db = nullptr;
  std::string shape;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master ORDER BY name",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += std::string(values[0]) + " ";
          return 0;
        },
        &shape, nullptr);
    // The header's read and write versions are 2 in the write-ahead log mode, 1 otherwise.
    std::ifstream in(file, std::ios::binary);
    // 20 bytes are enough to reach the write version at offset 18.
    char header[20] = {};
    in.read(header, sizeof header);
    shape += "v" + std::to_string(static_cast<int>(header[18]));
  }
  // SQLite can hand out a handle even when opening fails, so it is closed on both paths; closing
  // null does nothing.
  sqlite3_close(db);
  return shape;
}

// bind creates the entry in the file system, and closing the descriptor leaves it there, which is
// all the tests need. A path too long for sun_path is cut, not written past its end.
void Socket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  ::close(fd);
}

class SaveFilesTest : public persistence_test::DataFolderTest {
 protected:
  fs::path save() const { return dir() / "save.db"; }
  std::vector<fs::path> Named(const std::string& part) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir())) {
      if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path());
    }
    return found;
  }
  // Another program's database, which a link in the save's place would lead to.
  fs::path Victim() const {
    // A test may call this once per round. From the second call on CREATE TABLE fails because the
    // table exists, and sqlite3_exec stops there, so no second row is added and the database stays
    // as it was.
    const fs::path victim = elsewhere_.path() / "other.db";
    sqlite3* db = nullptr;
    sqlite3_open(victim.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE mine (x); INSERT INTO mine VALUES (1)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return victim;
  }

  // A folder of its own keeps the victim out of what Named finds and out of the clean-up that
  // empties dir().
  testing_support::TempDir elsewhere_;
};

// Each plants its kind of entry and says what the refusal calls it.
struct Stranger {
  std::string name;
  // Returns the words the log must use for what was really planted, so the test needs no knowledge
  // of which kind the machine allowed.
  std::function<std::string(const fs::path&, const fs::path& victim)> plant;
};

const std::vector<Stranger>& Strangers() {
  static const std::vector<Stranger> table = {
      {"link",
       [](const fs::path& at, const fs::path& victim) {
         fs::create_symlink(victim, at);
         return "a symbolic link";
       }},
      {"fifo",
       [](const fs::path& at, const fs::path&) {
         EXPECT_EQ(::mkfifo(at.c_str(), 0600), 0);
         return "a named pipe";
       }},
      {"socket",
       [](const fs::path& at, const fs::path&) {
         Socket(at);
         return "a socket";
       }},
      {"device",
       [](const fs::path& at, const fs::path&) {
         // Only root may make a device node; a link to one is what anyone can plant.
         if (::mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0) return "a device";
         // Without the right to make a node, the entry is a link, and the expected words change
         // with it. Followed, it would lead to a device that never stops giving bytes.
         fs::create_symlink("/dev/zero", at);
         return "a symbolic link";
       }},
  };
  return table;
}

TEST_F(SaveFilesTest, WhatIsNoFileInTheSavesPlaceIsMovedAsideAndAFreshSaveStarts) {
  for (const auto& stranger : Strangers()) {
    SCOPED_TRACE(stranger.name);
    const fs::path victim = Victim();
    const std::string before = Shape(victim);
    const std::string what = stranger.plant(save(), victim);
    // symlink_status looks at the entry itself; status would follow the link and report the victim
    // as a regular file. It is read now because the opening moves the entry away.
    const auto kind = fs::symlink_status(save()).type();
    testing_support::LogCapture log;
    {
      // The inner scope ends the store before the files are compared and removed.
      auto store = MemoryStore(pinlock::OpenSaveDatabase(save()));
      store->Set("coins", 7);
    }
    EXPECT_EQ(Shape(victim), before) << "another database is never changed";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save())));
    const auto aside = Named(".corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::symlink_status(aside[0]).type(), kind) << "the entry is moved as it is";
    EXPECT_TRUE(log.Contains(Severity::Error, save().string() + " is " + what)) << what;
    EXPECT_TRUE(log.Contains(Severity::Error, aside[0].string()));
    // The next round expects exactly one file moved aside, so the folder must be empty again.
    // Removing a link leaves its target alone.
    for (const auto& file : fs::directory_iterator(dir())) fs::remove(file.path());
  }
}

TEST_F(SaveFilesTest, WhatIsNoFileInAJournalsPlaceIsMovedAsideAndTheSaveKept) {
  // The store is a temporary that ends with this statement, so a save with 5 in it is on disk
  // before the first entry is planted.
  MemoryStore(pinlock::OpenSaveDatabase(save()))->Set("coins", 5);
  for (const auto& stranger : Strangers()) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      SCOPED_TRACE(stranger.name + " as " + suffix);
      const fs::path victim = Victim();
      const std::string before = Shape(victim);
      const fs::path journal = save().string() + suffix;
      const std::string what = stranger.plant(journal, victim);
      testing_support::LogCapture log;
      {
        auto store = MemoryStore(pinlock::OpenSaveDatabase(save()));
        // Finding 5 shows that the save was kept and just the entry beside it moved. Writing 5
        // again then tries the journal and leaves the same value for the next round.
        EXPECT_EQ(store->GetInt("coins", 0), 5);
        store->Set("coins", 5);
      }
      EXPECT_EQ(Shape(victim), before);
      EXPECT_TRUE(log.Contains(Severity::Error, journal.string() + " is " + what));
      // For the log this looks for "-wal.foreign-", so an entry moved under another suffix would
      // not pass. It is removed below because the same suffix comes round again with the next kind
      // of entry.
      const auto aside = Named(std::string(suffix) + ".foreign-");
      ASSERT_EQ(aside.size(), 1u);
      fs::remove(aside[0]);
    }
  }
}

TEST_F(SaveFilesTest, ReadingOnlyRefusesWhatIsNoFileAndMovesNothing) {
  const fs::path victim = Victim();
  fs::create_symlink(victim, save());
  try {
    (void)pinlock::OpenSaveDatabase(save(), pinlock::SaveAccess::ReadOnly);
    FAIL() << "a link was opened";
  } catch (const pinlock::SqlError& error) {
    EXPECT_NE(std::string(error.what()).find(save().string() + " is a symbolic link"), std::string::npos)
        << error.what();
  }
  // The link is still in place after the refusal: reading only may report a strange entry but not
  // tidy it away.
  EXPECT_TRUE(fs::is_symlink(save()));
  EXPECT_TRUE(Named(".corrupt-").empty());
}

TEST_F(SaveFilesTest, ReadingOnlyAFolderWithoutASaveMakesNothingThere) {
  // Not even the folder exists, so a folder made on the way to opening would show as a change. The
  // error names the folder, which is what a mistyped path gets wrong.
  const fs::path mistyped = dir() / "mistyped";
  try {
    (void)pinlock::OpenSaveDatabase(mistyped / "save.db", pinlock::SaveAccess::ReadOnly);
    FAIL() << "a save was made";
  } catch (const pinlock::SqlError& error) {
    EXPECT_NE(std::string(error.what()).find("there is no save in " + mistyped.string()), std::string::npos)
        << error.what();
  }
  EXPECT_FALSE(fs::exists(mistyped));
}

TEST_F(SaveFilesTest, ReadingOnlyNeverWritesTheSave) {
  MemoryStore(pinlock::OpenSaveDatabase(save()))->Set("coins", 5);
  const auto written = fs::last_write_time(save());
  auto store = MemoryStore(pinlock::OpenSaveDatabase(save(), pinlock::SaveAccess::ReadOnly));
  EXPECT_EQ(store->GetInt("coins", 0), 5);
  EXPECT_THROW(store->Set("coins", 6), pinlock::SqlError);
  // In the write-ahead log mode a write could go to the log and leave this time as it was, so the
  // time alone proves little; the throw above shows that the write was refused.
  EXPECT_EQ(fs::last_write_time(save()), written);
}

// A kill in the middle of a journal check leaves whole copies of the save behind.
TEST_F(SaveFilesTest, JournalCheckCopiesLeftByAKillAreRemovedAtTheNextOpening) {
  MemoryStore(pinlock::OpenSaveDatabase(save()))->Set("coins", 5);
  // One folder has the bare name and one a suffix, so both forms have to be found. Each holds a
  // file, so removing them takes more than deleting an empty folder.
  for (const fs::path& left : {dir() / ".journal-check", dir() / ".journal-check-Ab12Cd"}) {
    fs::create_directories(left);
    std::ofstream(left / "replayed.db") << "a copy of the save";
  }
  (void)pinlock::OpenSaveDatabase(save());
  EXPECT_TRUE(Named(".journal-check").empty());
}

}  // namespace
