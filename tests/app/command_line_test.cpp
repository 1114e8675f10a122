// The command line as people type it: global options on either side of a subcommand, refusals in
// plain words with status 2, and a demo that never plays on the player's own save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_support::RunPinlock;

// One command line with its expected outcome; the status also decides which stream is searched.
struct Form {
  std::string arguments;
  int status;
  std::string says;  // in stdout for status 0, in stderr otherwise; empty: nothing checked
};

// Rows run in table order on one data folder, and the expectations are non-fatal, so one failing
// form doesn't hide the rest.
TEST(CommandLine, EveryFormGetsItsStatusAndPlainWords) {
  const testing_support::TempDir dir;
  const std::string data = "'" + (dir.path() / "player").string() + "'";
  // Order matters at the top: the first row stores levelNumber 7 and the next two read it back,
  // with --data-dir placed after the subcommand and then in its middle. Moving a reader above the
  // writer would break it.
  const std::vector<Form> forms = {
      // Global options before or after the subcommand.
      {"--data-dir " + data + " save set levelNumber 7 --type int", 0, ""},
      {"save get levelNumber --type int --data-dir " + data, 0, "7\n"},
      {"save --data-dir " + data + " get levelNumber --type int", 0, "7\n"},
      {"--headless --frames 1 --data-dir " + data, 0, ""},
      // Numbers: whole, in range, said in words.
      {"--headless --frames 0", 2, "--frames must be a whole number of at least 1\n"},
      {"--headless --frames 1.5", 2, "--frames must be a whole number of at least 1\n"},
      {"--headless --frames many", 2, "--frames must be a whole number of at least 1\n"},
      {"--headless --frames -3", 2, "--frames must be a whole number of at least 1\n"},
      {"demo --levels 0", 2, "--levels must be a whole number of at least 1\n"},
      {"analyze --from 0", 2, "--from must be a whole number of at least 1\n"},
      {"analyze --players 20000", 2, "--players must be a whole number from 1 to 10000\n"},
      {"analyze --max-drop 2", 2, "--max-drop must be a number from 0 to 1\n"},
      {"capture --hats " + data + " --size 8", 2, "--size must be a whole number from 16 to 4096\n"},
      {"level x", 2, "N must be a whole number\n"},
      // Headless-only options without --headless.
      {"--frames 10", 2, "--frames needs --headless"},
      {"--screenshot out.png", 2, "--screenshot needs --headless"},
      {"--script " + data + "/../missing.txt", 2, "--script"},
      {"--window-size 1x1", 2, "expected WIDTHxHEIGHT"},
  };
  for (const Form& form : forms) {
    // The offscreen video driver lets even the forms without --headless run on a machine with no
    // display.
    const auto run = RunPinlock(form.arguments, "PINLOCK_DEVICE_ID=command-line SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(run.status, form.status) << form.arguments << "\n" << run.err;
    const std::string& said = form.status == 0 ? run.out : run.err;
    // A substring match, so a row can give just the telling part of a longer message.
    if (!form.says.empty()) EXPECT_NE(said.find(form.says), std::string::npos) << form.arguments << "\n" << said;
    // 1.79769 begins the largest double as printed. It would appear if an option with no upper
    // limit were reported as a range up to that number.
    if (form.status != 0) EXPECT_EQ(run.err.find("1.79769"), std::string::npos) << form.arguments << "\n" << run.err;
  }
}

TEST(CommandLine, ADemoWithoutADataFolderPlaysInAFreshTemporaryOneAndSaysSo) {
  const testing_support::TempDir dir;
  const auto home = dir.path() / "home";
  const auto temp = dir.path() / "tmp";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(temp);
  // An empty XDG_DATA_HOME leaves HOME to decide where the player's data goes, and TMPDIR steers
  // the temporary folder. Both point inside the test's own folder, so either choice can be seen
  // afterwards and the real home is not touched.
  const std::string environment = "PINLOCK_DEVICE_ID=command-line SDL_AUDIODRIVER=dummy XDG_DATA_HOME= HOME='" +
                                  home.string() + "' TMPDIR='" + temp.string() + "'";
  const auto run = RunPinlock("demo --levels 1", environment);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("demo: playing in a fresh temporary folder, " + temp.string()), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(home / ".local/share/pinlock")) << "the player's own folder was used";

  std::vector<std::filesystem::path> made;
  for (const auto& entry : std::filesystem::directory_iterator(temp)) made.push_back(entry.path());
  // Fatal on purpose: made[0] is read next, and exactly one entry shows that the demo made a
  // single folder.
  ASSERT_EQ(made.size(), 1u);
  // The analytics log proves that the run really wrote there and did not merely create the folder.
  EXPECT_TRUE(std::filesystem::exists(made[0] / "analytics.jsonl")) << "the demo played there";
}

}  // namespace
