// The executable run headless with a play script: the touches go through the same path as a finger.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/temp_dir.hpp"

namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Run {
  int status = -1;
  std::string out, err;
};

Run Pinlock(const std::string& arguments, const std::filesystem::path& dir) {
  const auto out = dir / "stdout";
  const auto err = dir / "stderr";
  const std::string command = std::string("PINLOCK_DEVICE_ID=play-cli '") + PINLOCK_BINARY + "' " + arguments + " >'" +
                              out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
}

TEST(PlayScript, ASolvedFirstLevelIsSavedReportedAndPictured) {
  const testing_support::TempDir dir;
  const auto level = Pinlock("level 1 --json", dir.path());
  ASSERT_EQ(level.status, 0) << level.err;
  const auto puzzle = nlohmann::json::parse(level.out);
  const auto guess = puzzle["guess"].get<std::vector<int>>();

  std::ofstream script(dir.path() / "win.txt");
  script << "# touch the code's pins in order, after the offered row has come up\n";
  double t = 2.0;
  for (const int id : puzzle["code"].get<std::vector<int>>()) {
    script << t << " touch-pin " << (std::find(guess.begin(), guess.end(), id) - guess.begin()) << "\n";
    t += 0.3;
  }
  script << "5.0 screenshot " << (dir.path() / "won.png").string() << "\n5.1 quit\n";
  script.close();

  const auto data = dir.path() / "data";
  const auto run = Pinlock(
      "--headless --frames 600 --data-dir '" + data.string() + "' --script '" + (dir.path() / "win.txt").string() + "'",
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
