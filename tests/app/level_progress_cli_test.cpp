// The level in progress outlives a kill -9: the save holds the placed pins the moment they are
// placed, and the next start plays on from them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_support::RunPinlock;

constexpr const char* kEnvironment = "PINLOCK_DEVICE_ID=level-progress SDL_AUDIODRIVER=dummy";

// The kept record, or null while there is none (or the save is busy).
nlohmann::json Kept(const std::string& dataDir) {
  const auto run = RunPinlock("--data-dir '" + dataDir + "' save get levelInProgress --type dict", kEnvironment);
  if (run.status != 0) return nullptr;
  return nlohmann::json::parse(run.out, nullptr, false);
}

// The game in a child process of ours, so it can be killed without warning.
pid_t StartGame(const std::string& dataDir, const std::string& script) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    setenv("PINLOCK_DEVICE_ID", "level-progress", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(PINLOCK_BINARY, PINLOCK_BINARY, "--headless", "--frames", "100000000", "--data-dir", dataDir.c_str(),
          "--script", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

TEST(LevelProgressCli, PlacedPinsSurviveAKillAndTheNextStartKeepsThem) {
  const testing_support::TempDir dir;
  const std::string data = (dir.path() / "player").string();
  // Level 3: past the guided level, whose board is never kept.
  ASSERT_EQ(RunPinlock("--data-dir '" + data + "' save set levelNumber 3 --type int", kEnvironment).status, 0);
  const auto script = dir.path() / "two-pins.txt";
  std::ofstream(script) << "3.0 touch-pin 0\n3.5 touch-pin 1\n";

  const pid_t game = StartGame(data, script.string());
  ASSERT_GT(game, 0);
  nlohmann::json kept;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    kept = Kept(data);
    if (kept.is_object() && kept["placed"].size() == 2) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(game, SIGKILL);
  int status = 0;
  waitpid(game, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before the kill";
  ASSERT_TRUE(kept.is_object() && kept["placed"].size() == 2) << kept.dump();
  EXPECT_EQ(kept["level"], 3);

  const auto again = RunPinlock("--headless --frames 240 --data-dir '" + data + "'", kEnvironment);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err.find("does not fit"), std::string::npos) << again.err;
  EXPECT_EQ(Kept(data), kept) << "the board played back is the board kept";
}

}  // namespace
