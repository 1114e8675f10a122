// pinlock demo end to end: the player program plays levels through the real touch path.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

struct DemoRun {
  int status;
  std::vector<std::string> lines;
};

DemoRun Demo(const std::string& arguments, const testing_support::TempDir& dir) {
  const auto run = testing_support::RunPinlock("--data-dir '" + dir.path().string() + "' demo " + arguments,
                                               "PINLOCK_DEVICE_ID=demo-cli SDL_AUDIODRIVER=dummy");
  DemoRun demo{run.status, {}};
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) demo.lines.push_back(line);
  return demo;
}

TEST(DemoCommand, PlaysEachLevelThroughAndSaysHowItWent) {
  testing_support::TempDir dir;
  const DemoRun run = Demo("--levels 3 --screenshots '" + (dir.path() / "shots").string() + "'", dir);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 3u);
  const std::regex line(R"(level \d+: (won in \d+ lines?|lost))");
  for (const auto& l : run.lines) EXPECT_TRUE(std::regex_match(l, line)) << l;
  EXPECT_EQ(run.lines[0].rfind("level 1: ", 0), 0u);
  // One picture of the result screen per level.
  const auto shots = dir.path() / "shots";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shots), std::filesystem::directory_iterator()), 3);
}

TEST(DemoCommand, RejectsALevelCountBelowOne) {
  testing_support::TempDir dir;
  EXPECT_EQ(Demo("--levels 0", dir).status, 2);
}

}  // namespace
