// The executable run headless with a play script: the touches go through the same path as a finger.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_support::Slurp;

testing_support::PinlockRun Pinlock(const std::string& arguments, const std::filesystem::path&) {
  return testing_support::RunPinlock(arguments, "PINLOCK_DEVICE_ID=play-cli");
}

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
  double t = 2.0;
  for (const auto& attempt : attempts) {
    for (const int id : attempt.get<std::vector<int>>()) {
      script << t << " touch-pin " << (std::find(guess.begin(), guess.end(), id) - guess.begin()) << "\n";
      t += 0.3;
    }
    t += 3.0;
  }
  script << t << " screenshot " << (dir.path() / "won.png").string() << "\n" << t + 0.1 << " quit\n";
  script.close();

  const auto data = dir.path() / "data";
  const auto run = Pinlock("--headless --frames 1200 --data-dir '" + data.string() + "' --script '" +
                               (dir.path() / "win.txt").string() + "'",
                           dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Slurp(dir.path() / "won.png").substr(1, 3), "PNG");

  const auto saved = Pinlock("--data-dir '" + data.string() + "' save get levelNumber --type int", dir.path());
  EXPECT_EQ(saved.out, "2\n") << saved.err;

  const std::string analytics = Slurp(data / "analytics.jsonl");
  EXPECT_NE(analytics.find(R"("status":1,"progression01":"level-1")"), std::string::npos) << analytics;
  EXPECT_NE(analytics.find(R"("status":2,"progression01":"level-1")"), std::string::npos) << analytics;
}

}  // namespace
