// The save tool and the game facing hostile paths, files and values.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::RunPinlock;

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
