// The save tool and the game facing hostile paths, files and values.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "persistence/data_folder.hpp"
#include "persistence/persistence_settings.hpp"
#include "persistence/save_export.hpp"
#include "persistence/user_db.hpp"
#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::RunPinlock;

// A shell prefix that runs the command after it in a mount namespace of its own, with `mounts` (shell
// commands) made there first; nothing when this machine gives no such namespace.
std::optional<std::string> InOwnMounts(const std::string& mounts) {
  if (std::system("unshare -rm true >/dev/null 2>&1") != 0) return std::nullopt;
  return "unshare -rm sh -c '" + mounts + " && exec \"$0\" \"$@\"'";
}

// A folder or a file made read-only (a read-only mount over it).
std::string ReadOnlyMount(const fs::path& path) {
  const std::string f = "\"" + path.string() + "\"";
  return "mount --bind " + f + " " + f + " && mount -o remount,bind,ro " + f;
}

// Keeps one device id throughout, as these tests vary the files and paths and not the player.
class SaveToolUnderAttack : public ::testing::Test {
 protected:
  [[nodiscard]] testing_support::PinlockRun Save(const std::string& arguments) const {
    return RunPinlock("--data-dir '" + data_.path().string() + "' save " + arguments, "PINLOCK_DEVICE_ID=device-one");
  }
  [[nodiscard]] const fs::path& data() const { return data_.path(); }
  [[nodiscard]] const fs::path& scratch() const { return scratch_.path(); }

 private:
  testing_support::TempDir data_;
  testing_support::TempDir scratch_;
};

// A link to another file waits at the target's name plus .part. The export must still succeed,
// leave the linked file as it was and end with a regular file at the target.
TEST_F(SaveToolUnderAttack, ExportNeverFollowsAPlantedLinkNorReplacesWhatIsNoRegularFile) {
  ASSERT_EQ(Save("set coins --type int 5").status, 0);
  const fs::path victim = scratch() / "victim.txt";
  std::ofstream(victim) << "keep me";
  const fs::path target = scratch() / "backup.json";
  fs::create_symlink(victim, target.string() + ".part");
  const auto exported = Save("export '" + target.string() + "'");
  EXPECT_EQ(exported.status, 0) << exported.err;
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
  EXPECT_TRUE(fs::is_regular_file(target));

  const fs::path fifo = scratch() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A pipe, a folder and a link, each given as the target itself. The link points to a regular
  // file and is refused all the same, so the path itself is judged and not what it leads to.
  // Opening a pipe for writing would normally block until a reader came, so the refusal has to
  // come first.
  for (const fs::path& special : {fifo, fs::path(scratch()), fs::path(scratch() / "link")}) {
    if (special.filename() == "link") fs::create_symlink(victim, special);
    const auto refused = Save("export '" + special.string() + "'");
    EXPECT_EQ(refused.status, 1) << special;
    EXPECT_NE(refused.err.find("not a regular file"), std::string::npos) << refused.err;
  }
  // The pipe must not have been replaced by a file either.
  EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

TEST_F(SaveToolUnderAttack, AnImportTooLargeIsRefusedBeforeItIsRead) {
  const fs::path huge = scratch() / "huge.json";
  {
    // The inner block closes the stream, so the byte is in the file before it is resized.
    std::ofstream out(huge);
    out << "{";
  }
  fs::resize_file(huge, 100 * 1024 * 1024);  // sparse: costs no disk
  const auto imported = Save("import '" + huge.string() + "'");
  EXPECT_EQ(imported.status, 1);
  // The file is not valid JSON either, so this wording shows that the size was the reason and not
  // the parser.
  EXPECT_NE(imported.err.find("larger than"), std::string::npos) << imported.err;
}

TEST_F(SaveToolUnderAttack, AnImportWithAValueLargerThanTheSaveKeepsIsRefusedAndChangesNothing) {
  ASSERT_EQ(Save("set coins --type int 5").status, 0);
  pinlock::SetAssetsFolderDefault(PINLOCK_SOURCE_DATA_DIR);
  pinlock::SaveExport file;
  file.groupId = pinlock::UserDB::Engine::GROUP_ID_CONFIG_DB;
  file.rows.push_back(
      {"key", std::string(pinlock::UserDB::Engine::kMaxCipherBytes + 4, 'A'), "", "", pinlock::DataType::String});
  const fs::path big = scratch() / "big.json";
  std::ofstream(big) << file.Write(pinlock::PersistenceSettings::Current().userCipherKey);
  const auto imported = Save("import '" + big.string() + "'");
  EXPECT_EQ(imported.status, 1);
  EXPECT_NE(imported.err.find("row 1 holds a value larger than the save keeps"), std::string::npos) << imported.err;
  EXPECT_EQ(Save("get coins --type int").out, "5\n");
}

TEST_F(SaveToolUnderAttack, AnImportThatRunsOutOfMemorySaysSoAndChangesNothing) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // Not only does a sanitizer reserve more address space than the limit leaves: its operator new, out of
  // memory, reports and aborts instead of throwing std::bad_alloc, so the path this checks is not there.
  GTEST_SKIP() << "a sanitizer's operator new aborts instead of throwing std::bad_alloc";
#endif
  ASSERT_EQ(Save("set coins --type int 5").status, 0);
  pinlock::SetAssetsFolderDefault(PINLOCK_SOURCE_DATA_DIR);
  pinlock::SaveExport file;
  file.groupId = pinlock::UserDB::Engine::GROUP_ID_CONFIG_DB;
  // Just under the size limit, in many small rows: parsed, it needs several times what the limit leaves.
  for (int i = 0; i < 70000; ++i)
    file.rows.push_back({std::string(64, 'K'), std::string(60, 'D'), "", "", pinlock::DataType::String});
  const fs::path big = scratch() / "big.json";
  std::ofstream(big) << file.Write(pinlock::PersistenceSettings::Current().userCipherKey);
  ASSERT_LT(fs::file_size(big), pinlock::SaveExport::kMaxFileBytes);
  // The import holds its rows (about the file's size) over the program itself: a limit between the two.
  const std::string limited = "PINLOCK_DEVICE_ID=device-one sh -c 'ulimit -v 70000 && exec \"$0\" \"$@\"'";
  if (RunPinlock("--data-dir '" + data().string() + "' save get coins --type int", limited).status != 0)
    GTEST_SKIP() << "the program alone needs more than the limit here";
  const auto imported = RunPinlock("--data-dir '" + data().string() + "' save import '" + big.string() + "'", limited);
  EXPECT_EQ(imported.status, 1);
  EXPECT_NE(imported.err.find("not enough memory; the save is unchanged"), std::string::npos) << imported.err;
  EXPECT_EQ(Save("get coins --type int").out, "5\n");
}

// Writes a row past the tool, straight into save.db. The byte ff cannot occur in UTF-8 and c3 is
// the start of a character that never ends, so neither value is proper text. The good row beside
// it must still be dumped and exported.
TEST_F(SaveToolUnderAttack, ARowThatIsNotTextIsReportedAsDamagedAndTheRestGoesOn) {
  ASSERT_EQ(Save("set coins --type int 5").status, 0);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data() / "save.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO Document VALUES (CAST(x'ff00fe' AS TEXT), x'c3', '', '', 2, 1, 0)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // Closed before the tool runs, so that this connection cannot hold the database.
    sqlite3_close(db);
  }
  const auto dump = Save("dump");
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.out.find("coins\tInteger\thash ok\t5"), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("hash FAILED"), std::string::npos) << dump.out;
  // A JSON writer may refuse bytes that are not UTF-8, so success here shows that the damaged row
  // does not break the output.
  EXPECT_EQ(Save("dump --json").status, 0);
  const auto exported = Save("export '" + (scratch() / "out.json").string() + "'");
  EXPECT_EQ(exported.status, 0) << exported.err;
  // Two rows are stored and one is exported: the damaged one is left out.
  EXPECT_NE(exported.out.find("exported 1 rows"), std::string::npos) << exported.out;
}

// The value nests 10000 arrays inside an object, far beyond the limit of 64, and must end in a
// message instead of exhausting the parser's stack. The empty path goes through RunPinlock
// directly, because Save puts in its own folder.
TEST_F(SaveToolUnderAttack, DeepValuesAndEmptyPathsAreRefusedWithAMessage) {
  const std::string deep = "'{\"a\":" + std::string(10000, '[') + std::string(10000, ']') + "}'";
  const auto set = Save("set deep --type dict " + deep);
  EXPECT_EQ(set.status, 2);
  EXPECT_NE(set.err.find("deeper than 64"), std::string::npos) << set.err;

  const auto empty = RunPinlock("--data-dir '' save get coins --type int");
  EXPECT_EQ(empty.status, 2);
  EXPECT_NE(empty.err.find("--data-dir"), std::string::npos) << empty.err;
}

// The first game runs in the background of a shell, which writes the process id to a file and
// returns at once. The second asks for one frame only, so it would end quickly even if it were let
// in.
TEST_F(SaveToolUnderAttack, ASecondGameOnTheSameDataFolderSaysSoAndExitsOne) {
  const fs::path script = scratch() / "wait.txt";
  std::ofstream(script) << "600 quit\n";
  const fs::path pid = scratch() / "first.pid";
  // The first game would run ten minutes of game time headless; it is stopped once the second has tried.
  const std::string first = "'" + std::string(PINLOCK_BINARY) + "' --headless --data-dir '" + data().string() +
                            "' --script '" + script.string() + "' >/dev/null 2>&1 & echo $! >'" + pid.string() + "'";
  ASSERT_EQ(std::system(first.c_str()), 0);
  // The first game opens the save after it has taken the lock; waiting for the file (not trying the lock)
  // never races the first game's own start.
  for (int i = 0; i < 1000 && !fs::exists(data() / "save.db"); ++i) ::usleep(20000);
  // The loop polls every 20 ms for at most 20 s, so a first game that fails to start ends the test
  // here.
  ASSERT_TRUE(fs::exists(data() / "save.db")) << "the first game did not start";
  const auto second = RunPinlock("--headless --frames 1 --data-dir '" + data().string() + "'");
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("already running on the data folder"), std::string::npos) << second.err;
  std::ifstream in(pid);
  pid_t running = 0;
  in >> running;
  // kill with 0 would signal the whole process group, this test included, so an id that could not
  // be read must stop the test first.
  ASSERT_GT(running, 0);
  ::kill(running, SIGTERM);
}

TEST_F(SaveToolUnderAttack, NeitherTheToolNorTheGameOpensADatabaseALinkLeadsTo) {
  const fs::path victim = scratch() / "other.db";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(victim.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE mine (x)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  const std::string before = testing_support::Slurp(victim);
  fs::create_symlink(victim, data() / "save.db");
  const auto get = Save("get coins --type int");
  EXPECT_EQ(get.status, 1);
  EXPECT_NE(get.err.find((data() / "save.db").string() + " is a symbolic link"), std::string::npos) << get.err;
  EXPECT_TRUE(fs::is_symlink(data() / "save.db")) << "a reading command moves nothing";

  const auto set = Save("set coins --type int 5");
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_NE(set.err.find("is a symbolic link, not a file of the save; moved aside"), std::string::npos) << set.err;
  fs::create_symlink(victim, data() / "save.db-wal");
  const auto game = RunPinlock("--headless --frames 30 --data-dir '" + data().string() + "'",
                               "PINLOCK_DEVICE_ID=device-one SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(game.status, 0) << game.err;
  EXPECT_NE(game.err.find("save.db-wal is a symbolic link"), std::string::npos) << game.err;
  EXPECT_EQ(testing_support::Slurp(victim), before);
  EXPECT_EQ(Save("get coins --type int").out, "5\n");
}

TEST_F(SaveToolUnderAttack, ReadingCommandsOnAFolderWithoutASaveSaySoAndMakeNothing) {
  const fs::path mistyped = data() / "mistyped";
  const std::vector<std::string> commands = {"save get coins --type int", "save dump",
                                             "save export '" + (scratch() / "out.json").string() + "'", "stats"};
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    const auto run = RunPinlock("--data-dir '" + mistyped.string() + "' " + command, "PINLOCK_DEVICE_ID=device-one");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("there is no save in " + mistyped.string()), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(mistyped));
  }
}

TEST_F(SaveToolUnderAttack, ASaveOnAReadOnlyMountPlaysInMemoryAndTheToolReadsIt) {
  const auto readOnly = InOwnMounts(ReadOnlyMount(data()));
  if (!readOnly) GTEST_SKIP() << "no mount namespace here";
  ASSERT_EQ(Save("set coins --type int 5").status, 0);
  const std::string env = "PINLOCK_DEVICE_ID=device-one SDL_AUDIODRIVER=dummy ";
  ASSERT_EQ(RunPinlock("--headless --frames 2 --data-dir '" + data().string() + "'", env).status, 0);
  const auto game = RunPinlock("--headless --frames 30 --data-dir '" + data().string() + "'", env + *readOnly);
  EXPECT_EQ(game.status, 0) << game.err;
  EXPECT_NE(game.err.find("this run goes on without saving"), std::string::npos) << game.err;
  const auto get = RunPinlock("--data-dir '" + data().string() + "' save get coins --type int", env + *readOnly);
  EXPECT_EQ(get.status, 0) << get.err;
  EXPECT_EQ(get.out, "5\n");
  EXPECT_EQ(RunPinlock("--data-dir '" + data().string() + "' save dump", env + *readOnly).status, 0);

  // Only the lock file read-only: the game takes the lock through a read-only handle and saves as ever.
  const auto lockOnly = InOwnMounts(ReadOnlyMount(data() / "pinlock.lock"));
  ASSERT_TRUE(lockOnly.has_value());
  const auto locked = RunPinlock("--headless --frames 30 --data-dir '" + data().string() + "'", env + *lockOnly);
  EXPECT_EQ(locked.status, 0) << locked.err;
  EXPECT_EQ(locked.err.find("without saving"), std::string::npos) << locked.err;
}

// A game killed after a win leaves its last commits in the journal beside the save, with the journal's index
// or (copied by hand, or the index set aside) without it. On a read-only mount no index can be made there:
// save and journal are read from a private copy, which goes when the reading ends.
TEST_F(SaveToolUnderAttack, ASaveWithAJournalOnAReadOnlyMountIsReadWithItsLastCommits) {
  if (!InOwnMounts("true")) GTEST_SKIP() << "no mount namespace here";
  ASSERT_EQ(Save("set coins --type int 5").status, 0);
  const fs::path withIndex = scratch() / "with-index", withoutIndex = scratch() / "without-index";
  {
    // Held open, this connection keeps the tool from folding its journal into the save as it closes; the
    // files copied meanwhile are what a kill leaves.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((data() / "save.db").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(Save("set coins --type int 7").status, 0);
    for (const fs::path& folder : {withIndex, withoutIndex}) {
      fs::create_directory(folder);
      for (const char* name : {"save.db", "save.db-wal"}) fs::copy_file(data() / name, folder / name);
    }
    fs::copy_file(data() / "save.db-shm", withIndex / "save.db-shm");
    sqlite3_close(holder);
  }
  for (const fs::path& killed : {withIndex, withoutIndex}) {
    SCOPED_TRACE(killed.filename().string());
    ASSERT_GT(fs::file_size(killed / "save.db-wal"), 0u);
    const auto readOnly = InOwnMounts(ReadOnlyMount(killed));
    const fs::path temporary = killed.string() + "-tmp";
    fs::create_directory(temporary);
    const std::string env = "PINLOCK_DEVICE_ID=device-one SDL_AUDIODRIVER=dummy TMPDIR='" + temporary.string() + "' ";
    const std::string folder = "--data-dir '" + killed.string() + "' ";

    const auto get = RunPinlock(folder + "save get coins --type int", env + *readOnly);
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out, "7\n") << "the commit in the journal";
    const auto game = RunPinlock(folder + "--headless --frames 30", env + *readOnly);
    EXPECT_EQ(game.status, 0) << game.err;
    EXPECT_NE(game.err.find("this run goes on without saving"), std::string::npos) << game.err;
    EXPECT_EQ(game.err.find("cannot open the save"), std::string::npos) << game.err;
    EXPECT_TRUE(fs::is_empty(temporary)) << "the private copies are gone";
  }
}

TEST_F(SaveToolUnderAttack, ADeviceIdLostInBothCopiesStopsTheStartWithOneMessage) {
  // Without a machine id the device id is the one kept in the data folder.
  const auto noMachineId = InOwnMounts(
      "mount --bind /dev/null /etc/machine-id && { [ ! -e /var/lib/dbus/machine-id ] || mount --bind /dev/null "
      "/var/lib/dbus/machine-id; }");
  if (!noMachineId) GTEST_SKIP() << "no mount namespace here";
  std::ofstream(data() / "device-id") << "damaged\n";
  for (const std::string& mode : std::vector<std::string>{"--headless --frames 5", "--window-size 90x160"}) {
    SCOPED_TRACE(mode);
    const auto run = RunPinlock(mode + " --data-dir '" + data().string() + "'",
                                "env -u PINLOCK_DEVICE_ID SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + *noMachineId);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("has no readable copy"), std::string::npos) << run.err;
    std::size_t lines = 0;
    for (const char c : run.err) lines += c == '\n' ? 1 : 0;
    EXPECT_EQ(lines, 1u) << run.err;
    EXPECT_FALSE(fs::exists(data() / "save.db"));
  }
}

// A run that could not do what was asked never exits 0.
TEST_F(SaveToolUnderAttack, AScreenshotThatCannotBeWrittenOrAnEndlessScriptFailsTheRun) {
  const std::string game = "--headless --data-dir '" + data().string() + "' ";
  // /dev/full can be opened but refuses each write as if the disk were full, so this covers a
  // failure while writing, not while opening.
  const auto full = RunPinlock(game + "--frames 2 --screenshot /dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("/dev/full"), std::string::npos) << full.err;
  const fs::path readOnly = scratch() / "read-only";
  fs::create_directories(readOnly);
  // Without write permission on the folder no new file can be created in it.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(readOnly.c_str(), W_OK) != 0) {  // root writes anywhere
    EXPECT_EQ(RunPinlock(game + "--frames 2 --screenshot '" + (readOnly / "shot.png").string() + "'").status, 1);
    EXPECT_FALSE(fs::exists(readOnly / "shot.png"));
  }
  // Gives the permission back, so that the scratch folder can be cleared without trouble.
  fs::permissions(readOnly, fs::perms::owner_all);

  const fs::path endless = scratch() / "endless.txt";
  // 1e300 is a valid floating-point number, but far beyond the largest 64-bit frame count of about
  // 9.2e18. It must be refused while the script is read, with status 2, and not waited for.
  std::ofstream(endless) << "1e300 quit\n";
  const auto script = RunPinlock(game + "--script '" + endless.string() + "'");
  EXPECT_EQ(script.status, 2);
  EXPECT_NE(script.err.find("past the end of a script"), std::string::npos) << script.err;
}

}  // namespace
