// The executable run headless with a play script: the touches go through the same path as a finger.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_support::Slurp;

// Fixes the device id for every run started through here. BrokenData and UnwritableSave call
// RunPinlock directly because they need more in front of the command than that one variable.
testing_support::PinlockRun Pinlock(const std::string& arguments, const std::filesystem::path&) {
  return testing_support::RunPinlock(arguments, "PINLOCK_DEVICE_ID=play-cli");
}

// Builds its winning script from two sources: the level command gives the row of offered pins, and
// design.json gives the guided attempts as pin ids. One run then plays the script, and the
// picture, the save and the analytics file are read back after that process has ended.
TEST(PlayScript, ASolvedFirstLevelIsSavedReportedAndPictured) {
  const testing_support::TempDir dir;
  const auto level = Pinlock("level 1 --json", dir.path());
  ASSERT_EQ(level.status, 0) << level.err;
  const auto puzzle = nlohmann::json::parse(level.out);
  ASSERT_TRUE(puzzle.value("tutorial", false)) << "the first level is the guided one";
  const auto guess = puzzle["guess"].get<std::vector<int>>();
  std::ifstream designFile(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "design.json");
  const auto attempts = nlohmann::json::parse(designFile)["tutorial"]["attempts"];

  std::ofstream script(dir.path() / "win.txt");
  script << "# the guided lines, pin by pin, after the offered row has come up; the next line rises first\n";
  // Script time in seconds. Touches are 0.3 s apart and 3.0 s more passes after each attempt, so
  // an attempt of four pins is touched at 2.0, 2.3, 2.6 and 2.9, and the next one starts at 6.2.
  double t = 2.0;
  for (const auto& attempt : attempts) {
    for (const int id : attempt.get<std::vector<int>>()) {
      // The command takes a zero-based place in the offered row, not a pin id: with a row of 5, 2,
      // 7 the id 7 becomes place 2. An id that is not offered would give the row's size, one past
      // the last place.
      script << t << " touch-pin " << (std::find(guess.begin(), guess.end(), id) - guess.begin()) << "\n";
      t += 0.3;
    }
    t += 3.0;
  }
  // The pause added after the last attempt has already passed here, so the picture is taken well
  // after the final pin. Quitting comes 0.1 s later to leave the screenshot its own moment. The
  // whole script has to fit into the 1200 frames of the run, which is 20 s at 60 frames a second.
  script << t << " screenshot " << (dir.path() / "won.png").string() << "\n" << t + 0.1 << " quit\n";
  // Closing flushes the buffered text to disk; the game is another process and could otherwise
  // read a cut-off script.
  script.close();

  const auto data = dir.path() / "data";
  const auto run = Pinlock("--headless --frames 1200 --data-dir '" + data.string() + "' --script '" +
                               (dir.path() / "win.txt").string() + "'",
                           dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  // A PNG file begins with one non-letter byte followed by these three letters, so the comparison
  // starts at offset 1.
  EXPECT_EQ(Slurp(dir.path() / "won.png").substr(1, 3), "PNG");

  // A second process asks for the level number, so the answer comes from what the first run left
  // on disk.
  const auto saved = Pinlock("--data-dir '" + data.string() + "' save get levelNumber --type int", dir.path());
  EXPECT_EQ(saved.out, "2\n") << saved.err;

  const std::string analytics = Slurp(data / "analytics.jsonl");
  // The match is on raw text, so it also depends on the order of the keys and on there being no
  // spaces between them.
  EXPECT_NE(analytics.find(R"("status":1,"progression01":"level-1")"), std::string::npos) << analytics;
  EXPECT_NE(analytics.find(R"("status":2,"progression01":"level-1")"), std::string::npos) << analytics;
  // The install's player id, kept beside the file, is on every line, with the attempt on progression.
  const auto kept = nlohmann::json::parse(Slurp(data / "analytics-player.json"));
  // Each line has to be a complete JSON document of its own. A malformed line or a missing key
  // throws, which fails the test too.
  std::istringstream lines(analytics);
  for (std::string line; std::getline(lines, line);) {
    const auto event = nlohmann::json::parse(line);
    EXPECT_EQ(event.at("player"), kept.at("player")) << line;
    EXPECT_TRUE(event.at("time").is_number_integer()) << line;
    if (event.at("call") == "progression") EXPECT_EQ(event.at("attempt"), 1) << line;
  }
}

TEST(PlayScript, KeysAloneWinTheGuidedLevelAndFocusTheSuccessPanel) {
  const testing_support::TempDir dir;
  const auto level = Pinlock("level 1 --json", dir.path());
  ASSERT_EQ(level.status, 0) << level.err;
  const auto guess = nlohmann::json::parse(level.out)["guess"].get<std::vector<int>>();
  std::ifstream designFile(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "design.json");
  const auto attempts = nlohmann::json::parse(designFile)["tutorial"]["attempts"];

  std::ofstream script(dir.path() / "keys.txt");
  script << "# the guided lines by the number keys (1 the first offered pin), then the focus on the success panel\n";
  double t = 2.0;
  for (const auto& attempt : attempts) {
    for (const int id : attempt.get<std::vector<int>>()) {
      // Place 0 is key 1 and place 8 is key 9; the remainder turns the tenth place, 9 + 1 = 10,
      // into key 0.
      script << t << " key " << (std::find(guess.begin(), guess.end(), id) - guess.begin() + 1) % 10 << "\n";
      t += 0.3;
    }
    t += 3.0;
  }
  script << t << " key tab\n"
         << t + 0.2 << " screenshot " << (dir.path() / "focus.png").string() << "\n"
         << t + 0.3 << " quit\n";
  script.close();

  const auto data = dir.path() / "data";
  const auto run = Pinlock("--headless --frames 1200 --data-dir '" + data.string() + "' --script '" +
                               (dir.path() / "keys.txt").string() + "'",
                           dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Slurp(dir.path() / "focus.png").substr(1, 3), "PNG");
  const auto saved = Pinlock("--data-dir '" + data.string() + "' save get levelNumber --type int", dir.path());
  EXPECT_EQ(saved.out, "2\n") << saved.err;
}

}  // namespace

namespace {

// A copy of the designer data with one fault, and a game started on it.
class BrokenData : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // Removing the old copy first undoes the fault of the previous case, and it is also needed
  // because a recursive copy without an overwrite option fails on files that already exist. On the
  // first call there is nothing to remove, which is not an error.
  void Fresh() const {
    std::filesystem::remove_all(data());
    std::filesystem::copy(PINLOCK_SOURCE_DATA_DIR, data(), std::filesystem::copy_options::recursive);
  }
  [[nodiscard]] std::filesystem::path data() const { return dir_.path() / "assets"; }
  // The player's folder lies beside the copied assets, not inside them, so Fresh() leaves it alone
  // between starts. An empty settings string leaves PINLOCK_SETTINGS out of the environment
  // altogether.
  [[nodiscard]] testing_support::PinlockRun Start(const std::string& settings = "") const {
    std::string environment = "PINLOCK_DEVICE_ID=broken-data PINLOCK_DATA_SOURCE='" + data().string() + "'";
    if (!settings.empty()) environment += " PINLOCK_SETTINGS='" + settings + "'";
    return testing_support::RunPinlock("--headless --frames 60 --data-dir '" + (dir_.path() / "player").string() + "'",
                                       environment);
  }
  void WriteSettings(const std::function<void(nlohmann::json&)>& change) const {
    nlohmann::json settings = nlohmann::json::parse(Slurp(data() / "settings.json"));
    change(settings);
    // The temporary stream is destroyed at the end of this statement, so the file is complete
    // before a game is started on it.
    std::ofstream(data() / "settings.json") << settings.dump(2);
  }

 private:
  testing_support::TempDir dir_;
};

TEST_F(BrokenData, EveryDataFileIsCheckedBeforeTheFirstFrameAndABadOneStopsTheGame) {
  struct Case {
    std::string name;
    std::function<void()> breakIt;
    std::vector<std::string> named;  // what the message must name
  };
  // Each case holds one fault. The bad settings section stays valid JSON and only has text at a
  // key, so the message must give the dotted path of that key as well as the file.
  const std::vector<Case> cases = {
      {"missing catalogue", [this] { std::filesystem::remove(data() / "catalogue.json"); }, {"catalogue.json"}},
      {"missing translations", [this] { std::filesystem::remove_all(data() / "lang"); }, {"languages.json"}},
      {"missing models", [this] { std::filesystem::remove(data() / "models.json"); }, {"models.json"}},
      {"missing economy", [this] { std::filesystem::remove(data() / "economy.json"); }, {"economy.json"}},
      {"bad settings section",
       [this] { WriteSettings([](nlohmann::json& s) { s["services"]["review"]["level"] = "ten"; }); },
       {"settings.json", "services.review.level"}},
      {"missing settings", [this] { std::filesystem::remove(data() / "settings.json"); }, {"settings.json"}},
  };
  for (const Case& c : cases) {
    Fresh();
    c.breakIt();
    const auto run = Start();
    EXPECT_NE(run.status, 0) << c.name;
    for (const std::string& fragment : c.named)
      EXPECT_NE(run.err.find(fragment), std::string::npos) << c.name << ": " << run.err;
  }
}

// The control for the test above: the same copy without a fault must start, otherwise the failures
// there could come from the copying itself.
TEST_F(BrokenData, TheShippedDataStartsTheGame) {
  const auto run = Start();
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace

namespace {

TEST(Reminders, AreWrittenInTheStoredLanguage) {
  const testing_support::TempDir dir;
  const std::string data = "--data-dir '" + (dir.path() / "player").string() + "' ";
  // The single quotes keep the shell from touching the JSON's double quotes. This process ends
  // before the game starts, so the language is already in the save when the reminders are written.
  const auto set = Pinlock(
      data + "save set settings --type dict '{\"tapticOn\":true,\"musicOn\":true,\"fxOn\":true,\"lang\":\"fra\"}'",
      dir.path());
  ASSERT_EQ(set.status, 0) << set.err;
  const auto run = Pinlock(data + "--headless --frames 30", dir.path());
  ASSERT_EQ(run.status, 0) << run.err;

  const auto french = nlohmann::json::parse(Slurp(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "lang/fra.json"));
  const auto pending = nlohmann::json::parse(Slurp(dir.path() / "player" / "notifications.json"))["pending"];
  // With an empty list the loop below would check nothing and the test would pass.
  ASSERT_FALSE(pending.empty());
  // The first says that today's daily waits, the others are drawn from the reminders' own bodies.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const std::string body = pending[i]["body"];
    bool isFrench = false;
    for (const auto& [key, text] : french.items()) {
      // The place in the list decides which keys count: entry 0 must equal the text of
      // reminder.daily, and a later entry may equal any text whose key starts with
      // "notification.".
      isFrench |= (i == 0 ? key == "reminder.daily" : key.starts_with("notification.")) && text == body;
    }
    EXPECT_TRUE(isFrench) << i << ": " << body;
  }
}

}  // namespace

namespace {

// The limit is set in the shell that then starts the game, which inherits it. In 512-byte blocks,
// 4 gives 2048 bytes. A write past the limit raises a signal that ends a process by default, so
// exit status 0 shows that the game outlived it.
TEST(UnwritableSave, AFileSizeLimitLeavesTheGameRunningUnsaved) {
  const testing_support::TempDir dir;
  // 2 KiB: less than one page of the save, enough for the log.
  const auto run =
      testing_support::RunPinlock("--headless --frames 60 --data-dir '" + (dir.path() / "player").string() + "'",
                                  "ulimit -f 4; PINLOCK_DEVICE_ID=size-limit");
  EXPECT_EQ(run.status, 0) << "not ended by the limit";
  EXPECT_NE(run.err.find("this run goes on without saving"), std::string::npos) << run.err;
}

}  // namespace
