/*
 * Holds the JSON data-file reader to its contract: which values it reads, which files it refuses,
 * and what its errors say. Parse or Read gives a DataFile, whose root() is a DataField; indexing,
 * Items and Members go down from there, and each field knows the path that an error quotes. Nearly
 * all messages are compared as whole strings, so a new wording in the reader fails here. The tests
 * that parse text name their file d.json, which ErrorOf expects, and the last test reads real
 * files from a temporary directory.
 */
#include "persistence/data_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/bad_data_files.hpp"
#include "support/temp_dir.hpp"

namespace {

using pinlock::DataField;
using pinlock::DataFile;
using pinlock::DataFileError;
using pinlock::DataLimit;

// The name in a limit comes back in brackets after the number in the messages, so the expected
// texts below repeat it.
constexpr DataLimit kBytes{200, "Test::kMaxFileBytes"};
constexpr DataLimit kTwo{2, "Test::kMaxTwo"};

// The message of the DataFileError `action` throws, which must name `field`.
std::string ErrorOf(const std::function<void()>& action, const std::string& field) {
  try {
    action();
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.field(), field) << e.what();
    EXPECT_EQ(e.file(), "d.json");
    return e.what();
  }
  // Reached only when the action returned normally. ADD_FAILURE does not stop the test, so the
  // empty text returned next also fails the caller's comparison.
  ADD_FAILURE() << "no DataFileError for " << field;
  return "";
}

TEST(DataFile, ValuesOfTheirKindAndWithinTheirBoundsAreRead) {
  // The text, with its line break and indentation, has to stay within the 200 bytes of kBytes, or
  // Parse refuses it before a field is read.
  const DataFile file = DataFile::Parse("d.json", R"({"n": 3, "x": 1.5, "t": "a", "b": true, "v": [1, 2, 3],
      "q": [0, 0, 0, 1], "c": "#ff000080", "list": [1, 2], "o": {"z": 1, "a": 2}})",
                                        kBytes);
  const DataField r = file.root();
  // The upper bound is 2 + 1 = 3 and the value is 3, so this also shows that the bound itself is
  // allowed.
  EXPECT_EQ(r["n"].Int(0, kTwo.value + 1), 3);
  EXPECT_EQ(r["n"].Int32(), 3);
  EXPECT_EQ(r["x"].Number(0.0, 2.0), 1.5);
  EXPECT_EQ(r["x"].Float(), 1.5f);
  EXPECT_EQ(r["t"].Name(), "a");
  EXPECT_TRUE(r["b"].Bool());
  EXPECT_EQ(r["v"].Vec3(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(r["q"].Vec4(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  // With eight digits the last pair is the alpha: 80 in hexadecimal is 128.
  EXPECT_EQ(r["c"].Colour(), engine::Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(r["list"].Items(kTwo).size(), 2u);
  EXPECT_EQ(r["list"].Items(kTwo)[1].path(), "list[1]");
  const auto members = r["o"].Members(kTwo);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].first, "z") << "members come in file order";
  EXPECT_EQ(members[1].second.path(), "o.a");
  EXPECT_TRUE(r.Has("n"));
  EXPECT_FALSE(r.Has("m"));
}

TEST(DataFile, AFileBreakingTheRulesIsRefusedWithTheFileAndTheFieldAtFault) {
  struct Case {
    std::string text;
    std::string field;
    std::string message;  // after "d.json: <field>: "
  };
  const std::vector<Case> cases = {
      {testing_support::LargerThan(kBytes), "", "is larger than 200 bytes (Test::kMaxFileBytes)"},
      {testing_support::NestedTooDeep("a"), "", "nests arrays and objects deeper than 64 levels"},
      {"{\"a\": {\"b\": [1, tru]}}", "a.b[1]", "is not valid JSON (line 1, column 20)"},
      {"{\"a\": 1,\n \"b\": 1e999}", "b", "holds a number too large to read (line 2, column 11)"},
      {"[1, 2]", "", "must hold one JSON object, not a list"},
  };
  for (const Case& c : cases) {
    const std::string message = ErrorOf([&] { (void)DataFile::Parse("d.json", c.text, kBytes); }, c.field);
    // A fault of the whole file has an empty field, and its message then leaves out both the field
    // and the colon after it.
    const std::string prefix = c.field.empty() ? "d.json: " : "d.json: " + c.field + ": ";
    EXPECT_EQ(message, prefix + c.message);
  }
}

TEST(DataFile, AValueOfTheWrongKindOrOutOfItsBoundsNamesItsPathAndTheBound) {
  const DataFile file = DataFile::Parse("d.json", R"({"t": "x", "n": 9, "f": 2.5, "big": 18446744073709551615,
      "huge": 1e300, "l": [1, 2, 3], "e": [], "o": {"a": 1, "b": 2, "c": 3}, "v": [1, 2], "c": "red"})",
                                        DataLimit{400, ""});
  const DataField r = file.root();
  // Each action captures r by reference and runs only in the loop below. The value of big is 2^64
  // - 1, so it is refused against the 64-bit maximum although Int32 was asked for; huge fits a
  // double but not a float.
  const std::vector<std::tuple<std::string, std::function<void()>, std::string>> cases = {
      {"t", [&] { (void)r["t"].Int(0, 5); }, "must be a whole number, not a text"},
      {"f", [&] { (void)r["f"].Int(0, 5); }, "must be a whole number, not a number with a decimal point"},
      {"n", [&] { (void)r["n"].Int(0, 5); }, "is 9; at most 5"},
      {"n", [&] { (void)r["n"].Int(10, 20); }, "is 9; at least 10"},
      {"n", [&] { (void)r["n"].Int(0, kTwo); }, "is 9; at most 2 (Test::kMaxTwo)"},
      {"big", [&] { (void)r["big"].Int32(); }, "is 18446744073709551615; at most 9223372036854775807"},
      {"f", [&] { (void)r["f"].Number(0.0, 1.0); }, "is 2.5; at most 1"},
      {"huge", [&] { (void)r["huge"].Float(); }, "is too large for a number of the game"},
      {"n", [&] { (void)r["n"].Text(); }, "must be a text, not a whole number"},
      {"n", [&] { (void)r["n"].Bool(); }, "must be true or false, not a whole number"},
      {"l", [&] { (void)r["l"].Items(kTwo); }, "has 3 items; at most 2 (Test::kMaxTwo)"},
      {"e", [&] { (void)r["e"].Items(kTwo); }, "must not be empty"},
      {"o", [&] { (void)r["o"].Members(kTwo); }, "has 3 members; at most 2 (Test::kMaxTwo)"},
      {"t", [&] { (void)r["t"].Items(kTwo); }, "must be a list, not a text"},
      {"l", [&] { (void)r["l"]["a"]; }, "must be an object, not a list"},
      {"o.d", [&] { (void)r["o"]["d"]; }, "is missing"},
      {"l[2]",
       [&] {
         (void)r["l"].Items(DataLimit{3, ""})[2].Text();
       },
       "must be a text, not a whole number"},
      {"v", [&] { (void)r["v"].Vec3(); }, "must be a list of three numbers [x, y, z]"},
      {"c", [&] { (void)r["c"].Colour(); }, "must be a colour \"#RRGGBB\""},
  };
  for (const auto& [field, action, problem] : cases) {
    EXPECT_EQ(ErrorOf(action, field), "d.json: " + field + ": " + problem);
  }
}

TEST(DataFile, AFileIsReadUpToItsLimitAndAMissingOneNamesItself) {
  const testing_support::TempDir dir;
  const auto path = dir.path() / "d.json";
  std::string text = testing_support::LargerThan(kBytes);
  // One byte less brings the text down to exactly 200 bytes.
  text.pop_back();
  // The temporary stream closes at the end of the statement, so the whole text is on disk before
  // Read opens the file.
  std::ofstream(path) << text;
  EXPECT_NO_THROW((void)DataFile::Read(path, kBytes)) << "a file of exactly the limit is read";
  // A trailing space is valid JSON, so the size of 201 bytes is the only ground for refusing the
  // file.
  std::ofstream(path, std::ios::app) << ' ';
  try {
    (void)DataFile::Read(path, kBytes);
    ADD_FAILURE() << "read past the limit";
  } catch (const DataFileError& e) {
    EXPECT_EQ(std::string(e.what()), path.string() + ": is larger than 200 bytes (Test::kMaxFileBytes)");
  }
  try {
    (void)DataFile::Read(dir.path() / "none.json", kBytes);
    ADD_FAILURE() << "read a missing file";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.file(), dir.path() / "none.json");
    EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
  }
}

}  // namespace
