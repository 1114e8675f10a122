/*
 * Runs the real pinlock executable with its save command and checks exit status, output and
 * messages. Each call is a process of its own, so whatever a get prints has passed through the
 * save.db on disk. The device id is handed over in the environment, which lets a test act as two
 * devices on one folder or carry a save from one folder to another. Status 1 stands for data that
 * is missing or refused, status 2 for a command that is wrong as given.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

using Outcome = testing_support::PinlockRun;
using testing_support::Slurp;

// One player's data folder, used by `pinlock --data-dir DIR save ...` on a fixed device id.
class SaveCommand : public ::testing::Test {
 protected:
  // The arguments pass through a shell, so a value with spaces, quotes or brackets has to bring
  // its own single quotes.
  Outcome Save(const std::string& arguments, const std::string& device = "device-one") const {
    return RunIn(data_.path(), arguments, device);
  }
  // Takes the folder explicitly for tests that need a second player; Save is the same call on the
  // fixture's own folder.
  Outcome RunIn(const std::filesystem::path& folder, const std::string& arguments, const std::string& device) const {
    return testing_support::RunPinlock("--data-dir '" + folder.string() + "' save " + arguments,
                                       "PINLOCK_DEVICE_ID='" + device + "'");
  }
  [[nodiscard]] const std::filesystem::path& data() const { return data_.path(); }
  [[nodiscard]] const std::filesystem::path& scratch() const { return scratch_.path(); }

 private:
  testing_support::TempDir data_;
  // Kept apart from the data folder, so that exported files do not lie beside the save.
  testing_support::TempDir scratch_;
};

// The text printed is the stored value's form, not the one typed: true comes back as 1, and JSON
// loses its spaces. 9000000000 does not fit in 32 bits, so it shows that long is really wider than
// int. Every row reuses the key k, so each set also replaces a value of another type.
TEST_F(SaveCommand, SetThenGetGivesTheTextFormOfEveryType) {
  const std::vector<std::tuple<std::string, std::string, std::string>> table = {
      {"string", "'hello world'", "hello world\n"},
      {"int", "-42", "-42\n"},
      {"long", "9000000000", "9000000000\n"},
      {"float", "1.5", "1.5\n"},
      {"bool", "true", "1\n"},
      {"bool", "0", "0\n"},
      {"dict", "'{\"a\": 1, \"b\": [true]}'", "{\"a\":1,\"b\":[true]}\n"},
      {"list", "'[9, 3]'", "[9,3]\n"},
  };
  for (const auto& [type, value, printed] : table) {
    const auto set = Save("set k --type " + type + " " + value);
    ASSERT_EQ(set.status, 0) << type << ": " << set.err;
    const auto get = Save("get k --type " + type);
    EXPECT_EQ(get.status, 0) << type << ": " << get.err;
    EXPECT_EQ(get.out, printed) << type;
  }
  EXPECT_TRUE(std::filesystem::exists(data() / "save.db"));
}

// Covers both a key that was never set and a string that is asked for as another type. Standard
// output must stay empty, so a script cannot take the message for a value.
TEST_F(SaveCommand, GetOfAKeyWithoutAValidValueSaysSoAndExitsOne) {
  ASSERT_EQ(Save("set coins --type string abc").status, 0);
  for (const std::string arguments :
       {"get missing --type int", "get coins --type int", "get coins --type long", "get coins --type dict"}) {
    const auto run = Save(arguments);
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_NE(run.err.find("no valid"), std::string::npos) << arguments << ": " << run.err;
  }
}

// The row is still there, but its hash belongs to the device that wrote it. The last read shows
// that the refused one did no harm to the row.
TEST_F(SaveCommand, AnotherDeviceReadsNothingFromTheSave) {
  ASSERT_EQ(Save("set levelNumber --type int 12").status, 0);
  EXPECT_EQ(Save("get levelNumber --type int", "device-two").status, 1);
  EXPECT_EQ(Save("get levelNumber --type int", "device-one").out, "12\n");
}

// Dump is a view for inspection: unlike get, it shows a row even when the hash check fails. Read
// as device-two, levelNumber still gives "3", with hashOk false. The JSON form keeps values as
// text, hence "3" and not 3.
TEST_F(SaveCommand, DumpShowsEveryRowDecryptedWithItsHashCheck) {
  ASSERT_EQ(Save("set levelNumber --type int 3").status, 0);
  ASSERT_EQ(Save("set settings --type dict '{\"lang\":\"eng\"}'").status, 0);
  const auto text = Save("dump");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("levelNumber\tInteger\thash ok\t3\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("settings\tDictionary\thash ok\t{\"lang\":\"eng\"}\n"), std::string::npos) << text.out;
  const auto json = Save("dump --json", "device-two");
  ASSERT_EQ(json.status, 0) << json.err;
  const auto rows = nlohmann::json::parse(json.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["key"], "levelNumber");
  EXPECT_EQ(rows[0]["type"], "Integer");
  EXPECT_EQ(rows[0]["value"], "3");
  EXPECT_EQ(rows[0]["hashOk"], false) << "the hash is this device's";
}

// An import replaces the whole save instead of merging: coins goes from 1 to 250, and levelNumber,
// which the export lacks, is gone. That device-two can get the values means they now carry hashes
// valid for it, since rows hashed for device-one would be refused.
TEST_F(SaveCommand, AnExportMovesTheSaveToAnotherDevice) {
  ASSERT_EQ(Save("set coins --type int 250").status, 0);
  ASSERT_EQ(Save("set hatbuyed --type dict '{\"list\":[9,3]}'").status, 0);
  const auto file = scratch() / "backup.json";
  const auto exported = Save("export '" + file.string() + "'");
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(exported.out.find("exported 2 rows"), std::string::npos) << exported.out;

  const testing_support::TempDir other;
  ASSERT_EQ(RunIn(other.path(), "set coins --type int 1", "device-two").status, 0);
  ASSERT_EQ(RunIn(other.path(), "set levelNumber --type int 8", "device-two").status, 0);
  const auto imported = RunIn(other.path(), "import '" + file.string() + "'", "device-two");
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(RunIn(other.path(), "get coins --type int", "device-two").out, "250\n");
  EXPECT_EQ(RunIn(other.path(), "get hatbuyed --type dict", "device-two").out, "{\"list\":[9,3]}\n");
  EXPECT_EQ(RunIn(other.path(), "get levelNumber --type int", "device-two").status, 1) << "the save became the export";
}

// The export carries a check over its contents, and it must be tested before the old save is
// touched, so coins is still 250 afterwards.
TEST_F(SaveCommand, AnExportChangedByHandIsRefused) {
  ASSERT_EQ(Save("set coins --type int 250").status, 0);
  const auto file = scratch() / "backup.json";
  ASSERT_EQ(Save("export '" + file.string() + "'").status, 0);
  // The ordered form keeps the keys in the file's order, so the edited type is the only change in
  // content.
  auto json = nlohmann::ordered_json::parse(Slurp(file));
  json["rows"][0]["type"] = 6;
  // The unnamed stream closes at the end of the statement, so the file is complete before the tool
  // reads it.
  std::ofstream(file) << json.dump(2);
  const auto run = Save("import '" + file.string() + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("check fails"), std::string::npos) << run.err;
  EXPECT_EQ(Save("get coins --type int").out, "250\n");
  std::ofstream(file) << "not json";
  EXPECT_EQ(Save("import '" + file.string() + "'").status, 1);
}

// Each row pairs a command line with a piece of the message it must cause. Numbers must be used up
// whole, so 12a is refused and not read as 12. The key levelNumber has rules of its own: it must
// be an int and at least 1. An import file that does not exist also counts as a bad argument,
// whereas one that fails its check gives status 1.
TEST_F(SaveCommand, BadArgumentsGiveAMessageAndStatusTwo) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"", "get"},
      {"get k", "--type"},
      {"get k --type number", "number"},
      {"set k --type int", "VALUE"},
      {"set k --type int 12a", "not a 32-bit integer"},
      {"set k --type long 1.5", "not a 64-bit integer"},
      {"set k --type bool yes", "not a boolean"},
      {"set k --type dict '[1]'", "not a JSON object"},
      {"set k --type list '{'", "not a JSON array"},
      {"set levelNumber --type int 0", "level 0 is out of range (1 to 2147483647)"},
      {"set levelNumber --type int -3", "level -3 is out of range"},
      {"set levelNumber --type string 7", "levelNumber is stored as an int"},
      {"import /no/such/file", "/no/such/file"},
      {"frobnicate", "frobnicate"},
  };
  for (const auto& [arguments, fragment] : table) {
    const auto run = Save(arguments);
    EXPECT_EQ(run.status, 2) << arguments << ": " << run.err;
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_NE(run.err.find(fragment), std::string::npos) << arguments << ": " << run.err;
  }
  // All rows share one data folder, so this single check after the loop covers each of them.
  EXPECT_FALSE(std::filesystem::exists(data() / "save.db")) << "nothing was opened for bad arguments";
}

}  // namespace
