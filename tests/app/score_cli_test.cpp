#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace {

struct Run {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Run RunPinlock(const std::string& arguments) {
  const testing_support::TempDir dir;
  const auto out = dir.path() / "out";
  const auto err = dir.path() / "err";
  const std::string command =
      std::string("'") + PINLOCK_BINARY + "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  Run run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

TEST(ScoreCommand, PrintsTheScoredCellStates) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"--code 1,1,2,3 --guess 1,2,1,1", "ok notInPlace notInPlace ko\n"},
      {"--code 3,1,2,2 --guess 1,1,1,2", "ko ok ko ok\n"},
      {"--guess 2,4,4,2 --code 1,2,2,3", "notInPlace ko ko notInPlace\n"},
      {"--code 5 --guess 5", "ok\n"},
  };
  for (const auto& [arguments, expected] : table) {
    const auto run = RunPinlock("score " + arguments);
    EXPECT_EQ(run.status, 0) << arguments << "\n" << run.err;
    EXPECT_EQ(run.out, expected) << arguments;
    EXPECT_EQ(run.err, "") << arguments;
  }
}

TEST(ScoreCommand, RejectsBadInputWithAMessageAndStatusTwo) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"--code 1,2,3 --guess 1,2", "the code has 3 pins but the guess has 2"},
      {"--code '' --guess 1", "--code: the list of pin ids is empty"},
      {"--code 1,2 --guess 1,b", "--guess: pin 2 is \"b\""},
      {"--code 1,0 --guess 1,1", "--code: pin 2 is 0"},
      {"--code 1,,2 --guess 1,1,1", "--code: pin 2 is missing"},
      {"--code 1,2", "--guess"},
  };
  for (const auto& [arguments, fragment] : table) {
    const auto run = RunPinlock("score " + arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_NE(run.err.find(fragment), std::string::npos) << arguments << ": " << run.err;
  }
}

}  // namespace
