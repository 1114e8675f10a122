// pinlock demo end to end: the player program plays levels through the real touch path.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "collection/animal_id.hpp"
#include "collection/hat.hpp"
#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

// The exit status and standard output split into lines, without their newlines.
struct DemoRun {
  int status;
  std::vector<std::string> lines;
};

// Runs the demo on the test's own data folder, so the save and analytics it leaves can be read
// afterwards. Standard error is dropped.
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
  // Losing is accepted, as is the singular "1 line". The match covers the whole line, so trailing
  // text would fail.
  const std::regex line(R"(level \d+: (won in \d+ lines?|lost))");
  for (const auto& l : run.lines) EXPECT_TRUE(std::regex_match(l, line)) << l;
  EXPECT_EQ(run.lines[0].rfind("level 1: ", 0), 0u);
  // One picture of the result screen per level.
  const auto shots = dir.path() / "shots";
  // A default-constructed directory_iterator is the end iterator, so the distance is the number of
  // entries.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shots), std::filesystem::directory_iterator()), 3);
}

TEST(DemoCommand, RejectsALevelCountBelowOne) {
  testing_support::TempDir dir;
  EXPECT_EQ(Demo("--levels 0", dir).status, 2);
}

}  // namespace

namespace {

// What the wins paid minus what the hats cost, and the items gained, as analytics recorded them.
struct Flows {
  long coins = 0;
  // Starts with hat9 because the save is expected to list it although no analytics record need
  // report it as gained.
  std::set<std::string> hats{"hat9"};
  std::set<std::string> animals;
  int wins = 0;
  int purchases = 0;
};

// Rebuilds the balance and the collections from the log alone, one JSON object per line, as a
// second account to hold against the save.
Flows ReadFlows(const std::filesystem::path& file) {
  Flows f;
  std::istringstream in(testing_support::Slurp(file));
  for (std::string line; std::getline(in, line);) {
    const auto call = nlohmann::json::parse(line);
    // The default "" lets a record without a "call" field be skipped instead of throwing.
    if (call.value("call", "") != "resource") continue;
    const auto amount = static_cast<long>(call["amount"].get<double>());
    const std::string currency = call["currency"];
    const bool source = call["flowType"] == 1;
    if (currency == "Coins") {
      // Amounts are logged without a sign, so flowType gives the direction: 25 in and 10 out leave
      // 15, with one purchase counted.
      f.coins += source ? amount : -amount;
      f.wins += call["itemType"] == "LevelCompleted" ? 1 : 0;
      f.purchases += source ? 0 : 1;
    } else if (currency == "hats") {
      f.hats.insert(call["itemId"].get<std::string>());
    } else if (currency == "animal") {
      f.animals.insert(call["itemId"].get<std::string>());
    }
  }
  return f;
}

// Reads through the executable in a new process, so the value comes from what was stored on disk.
// The text keeps its newline, which stol and the JSON parser both tolerate.
std::string SaveGet(const testing_support::TempDir& dir, const std::string& key, const std::string& type) {
  const auto run = testing_support::RunPinlock(
      "--data-dir '" + dir.path().string() + "' save get " + key + " --type " + type, "PINLOCK_DEVICE_ID=demo-cli");
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

// The save and the log must agree on coins, hats and animals. Each side is read separately, so a
// change that updates only one of them fails here.
TEST(DemoCommand, WithTheShopTheSaveHoldsWhatTheWinsPaidAndTheHatsCost) {
  testing_support::TempDir dir;
  const DemoRun run = Demo("--levels 40 --shop", dir);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 40u);
  const Flows flows = ReadFlows(dir.path() / "analytics.jsonl");
  // Ten of the 40 levels may be lost without failing the test.
  EXPECT_GE(flows.wins, 30);
  EXPECT_GT(flows.purchases, 0) << "the coins bought hats";
  EXPECT_EQ(std::stol(SaveGet(dir, "coins", "int")), flows.coins);

  std::set<std::string> hats;
  const auto hatbuyed = nlohmann::json::parse(SaveGet(dir, "hatbuyed", "dict"));
  // The save holds numeric ids and the log holds names, so ids are turned into names before
  // comparing.
  for (const auto& id : hatbuyed["list"]) {
    hats.insert(pinlock::MemberName(static_cast<pinlock::Hat>(id.get<int>())));
  }
  EXPECT_EQ(hats, flows.hats);
  std::set<std::string> animals;
  const auto animalbuyed = nlohmann::json::parse(SaveGet(dir, "animalbuyed", "dict"));
  for (const auto& id : animalbuyed["list"]) {
    // Id 0 is left out because Flows starts with no animal, unlike its hats.
    if (id.get<int>() != 0) animals.insert(pinlock::MemberName(static_cast<pinlock::AnimalId>(id.get<int>())));
  }
  EXPECT_EQ(animals, flows.animals);
  EXPECT_GE(animals.size(), 2u) << "gifts were claimed";
}

}  // namespace
