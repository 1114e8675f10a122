// Every coin, hat and animal exactly once under kill -9: the real game plays wins, purchases, gift
// claims and videos headless (pinlock demo) and is killed at each durable write of those flows in
// turn (a test-only preload library counts the syncs); each save left behind must agree with what
// the game had reported up to then, give or take the one event whose write was the last.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr const char* kDevice = "economy-kill";
constexpr int kLevels = 4;
constexpr int kParallel = 3;
// The writes just before each reported flow: its own, and those an earlier game made in two steps.
constexpr std::size_t kWritesPerFlow = 3;

// The demo in a child process, with the preload library and its settings.
pid_t StartDemo(const std::filesystem::path& data, const std::vector<std::string>& environment) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    setenv("PINLOCK_DEVICE_ID", kDevice, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LD_PRELOAD", PINLOCK_KILL_AT_SYNC_LIB, 1);
    // A preloaded library comes before a sanitizer's runtime; that is meant here.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
    for (const std::string& assignment : environment) putenv(const_cast<char*>(assignment.c_str()));
    const std::string levels = std::to_string(kLevels);
    execl(PINLOCK_BINARY, PINLOCK_BINARY, "--data-dir", data.c_str(), "demo", "--levels", levels.c_str(), "--shop",
          "--ads", static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// What the game reported, as resource flows.
struct Ledger {
  long coins = 0;  // in less out
  int wins = 0;
  std::multiset<std::string> hats;     // bought
  std::multiset<std::string> animals;  // given
  std::vector<long> lineStarts;        // where each resource line starts in the file
};

Ledger ReadLedger(const std::filesystem::path& file) {
  Ledger ledger;
  const std::string text = testing_support::Slurp(file);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) break;  // a line cut short is no report
    const auto call = nlohmann::json::parse(text.substr(at, end - at));
    if (call.value("call", "") == "resource") {
      ledger.lineStarts.push_back(static_cast<long>(at));
      const bool in = call["flowType"] == 1;
      const auto amount = static_cast<long>(call["amount"].get<double>());
      const std::string currency = call["currency"];
      if (currency == "Coins") {
        ledger.coins += in ? amount : -amount;
        if (call["itemType"] == "LevelCompleted") ++ledger.wins;
      } else if (currency == "hats") {
        ledger.hats.insert(call["itemId"].get<std::string>());
      } else if (currency == "animal") {
        ledger.animals.insert(call["itemId"].get<std::string>());
      }
    }
    at = end + 1;
  }
  return ledger;
}

// The user store as the save tool reads it; every row must pass its hash.
std::map<std::string, std::string> ReadSave(const std::filesystem::path& data) {
  const auto run = testing_support::RunPinlock("--data-dir '" + data.string() + "' save dump --json",
                                               std::string("PINLOCK_DEVICE_ID=") + kDevice);
  EXPECT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::string> rows;
  for (const auto& row : nlohmann::json::parse(run.out)) {
    EXPECT_TRUE(row["hashOk"].get<bool>()) << row.dump();
    rows[row["key"]] = row["value"].is_string() ? row["value"].get<std::string>() : "";
  }
  return rows;
}

std::vector<int> ListOf(const std::map<std::string, std::string>& save, const std::string& key, int def) {
  if (!save.contains(key)) return {def};
  return nlohmann::json::parse(save.at(key))["list"].get<std::vector<int>>();
}

int IntOf(const std::map<std::string, std::string>& save, const std::string& key, int def) {
  return save.contains(key) ? std::stoi(save.at(key)) : def;
}

// The save after a kill: what the ledger says, or that plus the one event whose write came last.
void CheckSave(const std::map<std::string, std::string>& save, const Ledger& ledger, const std::string& where) {
  SCOPED_TRACE(where);
  const std::vector<int> hats = ListOf(save, "hatbuyed", 9);
  const std::vector<int> animals = ListOf(save, "animalbuyed", 0);
  EXPECT_EQ(std::set<int>(hats.begin(), hats.end()).size(), hats.size()) << "a hat owned twice";
  EXPECT_EQ(std::set<int>(animals.begin(), animals.end()).size(), animals.size()) << "an animal given twice";
  const int worn = IntOf(save, "hatactive", 9);
  const int active = IntOf(save, "animalActive", 0);
  EXPECT_TRUE(worn == 0 || std::count(hats.begin(), hats.end(), worn) == 1) << "hat " << worn << " worn, not owned";
  EXPECT_TRUE(std::count(animals.begin(), animals.end(), active) == 1 || active == 0)
      << "animal " << active << " active, not owned";

  const long coins = IntOf(save, "coins", 0) - ledger.coins;
  const long wins = IntOf(save, "levelNumber", 1) - 1 - ledger.wins;
  const long newHats = static_cast<long>(hats.size()) - 1 - static_cast<long>(ledger.hats.size());
  const long newAnimals = static_cast<long>(animals.size()) - 1 - static_cast<long>(ledger.animals.size());
  struct Event {
    const char* name;
    bool coinsMatch;
    long wins, hats, animals;
  };
  const std::vector<Event> allowed = {
      {"nothing pending", coins == 0, 0, 0, 0}, {"a win", coins == 25, 1, 0, 0}, {"a coin video", coins == 50, 0, 0, 0},
      {"a purchase", coins < 0, 0, 1, 0},       {"a gift", coins == 0, 0, 0, 1},
  };
  const bool fits = std::any_of(allowed.begin(), allowed.end(), [&](const Event& e) {
    return e.coinsMatch && wins == e.wins && newHats == e.hats && newAnimals == e.animals;
  });
  EXPECT_TRUE(fits) << "the save is ahead of the reports by " << coins << " coins, " << wins << " wins, " << newHats
                    << " hats, " << newAnimals << " animals";
}

TEST(EconomyKill, EveryWriteOfEveryFlowLeavesASaveThatAgreesWithWhatWasReported) {
  const testing_support::TempDir dir;
  // The whole run once, counting its syncs and where the reports stood at each.
  const auto data = dir.path() / "full";
  const auto log = dir.path() / "syncs.txt";
  const pid_t full = StartDemo(
      data, {"PINLOCK_SYNC_LOG=" + log.string(), "PINLOCK_SYNC_WATCH=" + (data / "analytics.jsonl").string()});
  int status = 0;
  ASSERT_EQ(waitpid(full, &status, 0), full);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the demo failed";
  const Ledger whole = ReadLedger(data / "analytics.jsonl");
  CheckSave(ReadSave(data), whole, "the whole run");
  ASSERT_GE(whole.wins, kLevels);
  ASSERT_FALSE(whole.hats.empty()) << "a hat was bought";
  ASSERT_GE(whole.animals.size(), 2u) << "gifts were given";

  std::vector<long> sizeAt{-2};  // [n]: the report file's size at sync n
  std::ifstream syncs(log);
  for (long n = 0, size = 0; syncs >> n >> size;) sizeAt.push_back(size);
  std::set<long> killAt;
  for (const long start : whole.lineStarts) {
    std::vector<long> before;
    for (long n = 1; n < static_cast<long>(sizeAt.size()); ++n) {
      if (sizeAt[static_cast<std::size_t>(n)] <= start) before.push_back(n);
    }
    for (std::size_t k = 0; k < kWritesPerFlow && k < before.size(); ++k) killAt.insert(before[before.size() - 1 - k]);
  }
  ASSERT_GT(killAt.size(), 10u);

  // Then killed at each of those writes in turn, a few runs at a time.
  std::vector<long> points(killAt.begin(), killAt.end());
  for (std::size_t first = 0; first < points.size(); first += kParallel) {
    std::vector<std::pair<long, pid_t>> runs;
    for (std::size_t i = first; i < std::min(points.size(), first + kParallel); ++i) {
      const auto at = dir.path() / ("kill-" + std::to_string(points[i]));
      runs.emplace_back(points[i], StartDemo(at, {"PINLOCK_KILL_AT_SYNC=" + std::to_string(points[i])}));
    }
    for (const auto& [n, child] : runs) {
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "sync " << n << ": not killed";
      const auto at = dir.path() / ("kill-" + std::to_string(n));
      CheckSave(ReadSave(at), ReadLedger(at / "analytics.jsonl"), "killed at sync " + std::to_string(n));
    }
  }
}

}  // namespace
