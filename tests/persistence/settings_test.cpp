/*
 * Checks how the settings file is read and refused, how the store settings, the data folder and
 * the device id are worked out, and which source wins when several are present. Bad input is
 * mostly made by swapping one piece of kGood for another, and a refusal is judged by the file,
 * field and text of its DataFileError. Several tests set environment variables, which the whole
 * process shares, so they clear or restore them before they end.
 */
#include "persistence/settings.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "persistence/data_folder.hpp"
#include "persistence/device_id.hpp"
#include "persistence/persistence_settings.hpp"
#include "support/bad_data_files.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using pinlock::DataFileError;
using pinlock::SettingsFile;

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The error of `action`, which must throw one.
template <class F>
DataFileError ErrorOf(F action) {
  // Another type of exception is not caught here and fails the test by itself. If nothing is
  // thrown, the failure is recorded and a blank error returned, so the caller's own checks still
  // run.
  try {
    action();
  } catch (const DataFileError& error) {
    return error;
  }
  ADD_FAILURE() << "no DataFileError";
  return DataFileError("", "", "");
}

// The tests below find pieces of this text by exact match, so its spacing and line breaks are part
// of the test. The three keys differ in their first letter, which lets one be made equal to
// another by a single edit.
const char* kGood = R"({"persistence": {
  "userCipherKey": "abcdefghijklmnopqrstuvwxyz012345",
  "configCipherKey": "bbcdefghijklmnopqrstuvwxyz012345",
  "localConfigCipherKey": "cbcdefghijklmnopqrstuvwxyz012345",
  "secret": -3, "userChanger": 5, "configChanger": 7,
  "deviceAppId": "52a1226a2956dd675499d113891faab6"},
  "ads": {"units": ["a", "b"], "fill": 0.5, "on": true, "name": "Pin"}})";

TEST(SettingsFile, TypedGettersReadTheirSection) {
  const SettingsFile settings("s.json", kGood);
  EXPECT_EQ(settings.String("persistence.userCipherKey"), "abcdefghijklmnopqrstuvwxyz012345");
  EXPECT_EQ(settings.Int("persistence.secret"), -3);
  EXPECT_EQ(settings.StringList("ads.units"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(settings.Number("ads.fill"), 0.5);
  EXPECT_TRUE(settings.Bool("ads.on"));
  EXPECT_TRUE(settings.Section("ads").Has("units"));
  EXPECT_TRUE(settings.Has("ads.fill"));
  EXPECT_FALSE(settings.Has("ads.none"));
  const auto persistence = pinlock::PersistenceSettings::From(settings);
  EXPECT_EQ(persistence.configChanger, 7);
}

TEST(SettingsFile, ErrorsNameTheFileAndTheField) {
  const SettingsFile settings("/some/settings.json", kGood);
  // Each action asks for a field in a way it cannot be given: one that is absent, a fraction as a
  // whole number, a list as a text, a flag as a section, a short name as a key, and a path that
  // goes on below a list.
  const std::vector<std::pair<std::string, std::function<void()>>> table = {
      {"ads.missing", [&] { (void)settings.String("ads.missing"); }},
      {"ads.fill", [&] { (void)settings.Int("ads.fill"); }},
      {"ads.units", [&] { (void)settings.String("ads.units"); }},
      {"ads.on", [&] { (void)settings.Section("ads.on"); }},
      {"ads.name", [&] { (void)settings.CipherKey("ads.name"); }},
      {"ads.units.x", [&] { (void)settings.Bool("ads.units.x"); }},
  };
  for (const auto& [field, action] : table) {
    const DataFileError error = ErrorOf(action);
    EXPECT_EQ(error.field(), field);
    EXPECT_EQ(error.file(), "/some/settings.json");
    const std::string text = error.what();
    // Searching backwards from position 0 can match just at the start, so the message has to begin
    // with, for example, "/some/settings.json: ads.fill: ".
    EXPECT_EQ(text.rfind("/some/settings.json: " + field + ": ", 0), 0u) << text;
  }
}

TEST(SettingsFile, TheStoreSettingsAreChecked) {
  // Some values are wrong by themselves, such as a key in capitals or a number written as text.
  // Others clash with a neighbour: configCipherKey becomes equal to userCipherKey, and
  // configChanger 5 equals userChanger 5. 18446744073709551615 is the largest unsigned 64-bit
  // number and does not fit a signed one.
  const std::vector<std::pair<std::string, std::string>> table = {
      {R"("userCipherKey": "abcdefghijklmnopqrstuvwxyz012345")",
       R"("userCipherKey": "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345")"},
      {R"("userCipherKey": "abcdefghijklmnopqrstuvwxyz012345")", R"("userCipherKey": "abc")"},
      {R"("configCipherKey": "bbcdefghijklmnopqrstuvwxyz012345")",
       R"("configCipherKey": "abcdefghijklmnopqrstuvwxyz012345")"},
      {R"("userChanger": 5)", R"("userChanger": 0)"},
      {R"("configChanger": 7)", R"("configChanger": 5)"},
      {R"("secret": -3)", R"("secret": "-3")"},
      {R"("secret": -3)", R"("secret": 18446744073709551615)"},
      {R"("secret": -3)", R"("secret": 0)"},
      {R"("secret": -3)", R"("secret": 4)"},
      {R"("deviceAppId": "52a1226a2956dd675499d113891faab6")", R"("deviceAppId": "xyz")"},
  };
  for (const auto& [good, bad] : table) {
    std::string text = kGood;
    // If kGood no longer holds the piece, find gives npos and replace throws, so an outdated row
    // fails instead of testing the good text.
    text.replace(text.find(good), good.size(), bad);
    // Built outside ErrorOf on purpose: the edited text is still readable JSON, and the refusal
    // has to come from PersistenceSettings.
    const SettingsFile settings("s.json", text);
    const DataFileError error = ErrorOf([&] { (void)pinlock::PersistenceSettings::From(settings); });
    EXPECT_TRUE(error.field().starts_with("persistence.")) << bad << ": " << error.what();
  }
}

TEST(SettingsFile, AFileThatIsMissingOrNotAnObjectIsRefusedWithItsName) {
  const testing_support::TempDir dir;
  const fs::path file = dir.path() / "settings.json";
  // The file has not been written yet, so this is the missing case. The braces matter: with round
  // ones the statement would declare a variable called file instead of loading the file.
  EXPECT_NE(std::string(ErrorOf([&] { SettingsFile{file}; }).what()).find(file.string()), std::string::npos);
  // The text that breaks off after "a": is blamed on the field a, where reading stopped. The
  // others fail as a whole and name no field.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"", ""}, {"[1]", ""}, {"{\"a\":", "a"}, {"\"text\"", ""}};
  for (const auto& [text, field] : table) {
    // The stream is a temporary, so the text is flushed and closed before the file is loaded;
    // opening it also cuts off the text of the round before.
    std::ofstream(file) << text;
    const DataFileError error = ErrorOf([&] { SettingsFile{file}; });
    EXPECT_EQ(error.field(), field) << text;
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << text;
  }
}

// The file holds the cipher keys and the secret: an error says where, never what is written there.
TEST(SettingsFile, AnUnreadableFileIsReportedByPlaceWithoutQuotingIt) {
  // The first edit puts a raw control character into the key on the second line, which JSON
  // forbids inside a string. 1e999 is too large for a double, and the last edit nests 100 arrays.
  const std::vector<std::tuple<std::string, std::string, std::string>> table = {
      {"abcdefghijklmnopqrstuvwxyz012345\",\n  \"config", "abcdefghijklmnopqrstuvwxyz\x01\",\n  \"config", "line 2"},
      {R"("userChanger": 5)", R"("userChanger": 1e999)", "persistence.userChanger"},
      {R"("userChanger": 5)", R"("userChanger": )" + std::string(100, '[') + std::string(100, ']'), "deeper than 64"},
  };
  for (const auto& [good, bad, expected] : table) {
    std::string text = kGood;
    text.replace(text.find(good), good.size(), bad);
    const std::string message = ErrorOf([&] { SettingsFile("s.json", text); }).what();
    EXPECT_NE(message.find(expected), std::string::npos) << message;
    // The search is for the first 16 letters of the key, so a message that quotes part of it is
    // caught too.
    EXPECT_EQ(message.find("abcdefghijklmnop"), std::string::npos) << "quotes a key: " << message;
  }
}

TEST(SettingsFile, AFileBeyondItsBoundsNamesTheFieldAndTheBound) {
  std::string list = "[\"a\"";
  // One item is there already and 256 are added, which makes 257, one more than the bound.
  for (int i = 0; i < 256; ++i) list += ", \"a\"";
  const SettingsFile listed("s.json", R"({"ads": {"units": )" + list + "], \"seed\": \"1\"}}");
  // The long list loads without complaint and is refused when StringList asks for it, whereas size
  // and depth are refused on loading. The size bound is 256 * 1024 = 262144 bytes.
  const std::vector<std::tuple<std::function<void()>, std::string, std::string>> cases = {
      {[] { SettingsFile("s.json", testing_support::LargerThan(SettingsFile::kMaxFileBytes)); }, "",
       "is larger than 262144 bytes (SettingsFile::kMaxFileBytes)"},
      {[] { SettingsFile("s.json", testing_support::NestedTooDeep("ads")); }, "",
       "nests arrays and objects deeper than 64 levels"},
      {[&] { (void)listed.StringList("ads.units"); }, "ads.units",
       "has 257 items; at most 256 (SettingsFile::kMaxListItems)"},
      {[&] { (void)listed.Int("ads.seed"); }, "ads.seed", "must be a whole number, not a text"},
  };
  for (const auto& [load, field, problem] : cases) testing_support::ExpectRefused(load, "s.json", field, problem);
}

TEST(SettingsFile, TheSettingsOfThisRunComeFromTheEnvironmentOrTheDataFolder) {
  const testing_support::TempDir dir;
  const fs::path file = dir.path() / "mine.json";
  std::ofstream(file) << R"({"x": 1})";
  ::setenv("PINLOCK_SETTINGS", file.c_str(), 1);
  EXPECT_EQ(SettingsFile::Current()->Int("x"), 1);
  ::unsetenv("PINLOCK_SETTINGS");
  pinlock::SetAssetsFolderDefault(PINLOCK_SOURCE_DATA_DIR);
  // With PINLOCK_SETTINGS cleared, the path falls back to settings.json in the assets folder set
  // just above.
  EXPECT_EQ(SettingsFile::DefaultPath(), fs::path(PINLOCK_SOURCE_DATA_DIR) / "settings.json");
  // The shipped settings hold valid store settings.
  EXPECT_NO_THROW((void)pinlock::PersistenceSettings::Current());
  ::setenv("PINLOCK_DATA_SOURCE", dir.path().c_str(), 1);
  // The variable wins over the default folder set earlier in this test.
  EXPECT_EQ(pinlock::AssetsFolder(), dir.path());
  ::unsetenv("PINLOCK_DATA_SOURCE");
}

TEST(DataFolder, FollowsTheCommandLineThenXdgThenHome) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may make the pointer from getenv invalid. After this the pointer serves
  // just to tell whether the variable was set at all.
  const std::string savedXdg = xdg ? xdg : "";
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  // A folder set earlier in the process would win over both variables, so it is dropped first.
  pinlock::DataFolder::Reset();
  ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(pinlock::DataFolder::Path(), fs::path("/xdg/data/pinlock"));
  ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  ::setenv("HOME", "/home/player", 1);
  // A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and the path is built from
  // HOME. Both of these get "pinlock" added, while the folder given below is used as it stands.
  EXPECT_EQ(pinlock::DataFolder::Path(), fs::path("/home/player/.local/share/pinlock"));
  pinlock::DataFolder::Set("/given");
  EXPECT_EQ(pinlock::DataFolder::Path(), fs::path("/given"));
  pinlock::DataFolder::Reset();
  const auto restore = [](const char* name, const char* was, const std::string& value) {
    // A variable that was absent has to be removed again; setting it to "" would leave it present
    // but empty.
    if (was) {
      ::setenv(name, value.c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  };
  restore("XDG_DATA_HOME", xdg, savedXdg);
  restore("HOME", home, savedHome);
}

TEST(DeviceId, IsDerivedFromTheMachineIdForThisGame) {
  const std::string machine = "3d1219c7c4c5404aaa1f6d2a48adfda4";
  const std::string app = "52a1226a2956dd675499d113891faab6";
  const std::string id = pinlock::DeviceId::AppSpecific(machine, app);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id, pinlock::DeviceId::AppSpecific(machine, app));
  // The same machine id in capitals must give the same id, or a mere change in spelling would look
  // like another device.
  EXPECT_EQ(id, pinlock::DeviceId::AppSpecific("3D1219C7C4C5404AAA1F6D2A48ADFDA4", app));
  EXPECT_NE(id, pinlock::DeviceId::AppSpecific(machine, "62a1226a2956dd675499d113891faab6"));
  EXPECT_EQ(id.find(machine), std::string::npos);
  // In a UUID the 13th hex digit holds the version, and 4 is the random kind.
  EXPECT_EQ(id[12], '4') << "marked as a random UUID";
  EXPECT_THROW((void)pinlock::DeviceId::AppSpecific("short", app), std::invalid_argument);
}

TEST(DeviceId, WithoutAMachineIdAGeneratedIdIsKeptInTheDataFolder) {
  ::unsetenv("PINLOCK_DEVICE_ID");
  const testing_support::TempDir dir;
  const std::string app = "52a1226a2956dd675499d113891faab6";
  // Nothing creates this file, so Get has to generate an id. The second call must find the stored
  // one, since a newly generated id would differ.
  const fs::path noMachine = dir.path() / "no-machine-id";
  const std::string first = pinlock::DeviceId::Get(app, noMachine, dir.path());
  EXPECT_EQ(first.size(), 32u);
  EXPECT_TRUE(fs::exists(dir.path() / "device-id"));
  EXPECT_EQ(pinlock::DeviceId::Get(app, noMachine, dir.path()), first);
  // Once a machine id can be read it wins, although the generated id is still stored in the same
  // folder.
  std::ofstream(dir.path() / "machine-id") << "3d1219c7c4c5404aaa1f6d2a48adfda4\n";
  EXPECT_EQ(pinlock::DeviceId::Get(app, dir.path() / "machine-id", dir.path()),
            pinlock::DeviceId::AppSpecific("3d1219c7c4c5404aaa1f6d2a48adfda4", app));
  ::setenv("PINLOCK_DEVICE_ID", "fixed", 1);
  // The variable wins over both and is returned as given, even though "fixed" is not 32 characters
  // long.
  EXPECT_EQ(pinlock::DeviceId::Get(app, noMachine, dir.path()), "fixed");
  ::unsetenv("PINLOCK_DEVICE_ID");
}

// The id ties every stored row to the device: a damaged file is restored, never replaced by a new id.
TEST(DeviceId, ADamagedIdFileIsRestoredFromItsCopyAndNeverReplaced) {
  ::unsetenv("PINLOCK_DEVICE_ID");
  const testing_support::TempDir dir;
  const std::string app = "52a1226a2956dd675499d113891faab6";
  const fs::path noMachine = dir.path() / "no-machine-id";
  // This first call also leaves the copy that the steps below restore from.
  const std::string first = pinlock::DeviceId::Get(app, noMachine, dir.path());

  std::ofstream(dir.path() / "device-id", std::ios::trunc) << "damaged";
  {
    const testing_support::LogCapture log;
    EXPECT_EQ(pinlock::DeviceId::Get(app, noMachine, dir.path()), first);
    EXPECT_TRUE(log.Contains(engine::Severity::Warning, "restored from"));
  }
  // The unreadable content is kept under another name, so restoring the id loses nothing.
  EXPECT_EQ(Read(dir.path() / "device-id.damaged"), "damaged");
  EXPECT_EQ(pinlock::DeviceId::Get(app, noMachine, dir.path()), first);

  fs::remove(dir.path() / "device-id");
  EXPECT_EQ(pinlock::DeviceId::Get(app, noMachine, dir.path()), first) << "a lost file comes back from the copy";

  // With the id and its copy both unreadable there is nothing to restore from. Get must throw
  // here: a new id would no longer match the rows already stored.
  std::ofstream(dir.path() / "device-id", std::ios::trunc) << "damaged";
  std::ofstream(dir.path() / "device-id.copy", std::ios::trunc) << "also damaged";
  EXPECT_THROW((void)pinlock::DeviceId::Get(app, noMachine, dir.path()), std::runtime_error);
  EXPECT_EQ(Read(dir.path() / "device-id"), "damaged") << "an unreadable id is left for the player to restore";
}

}  // namespace
