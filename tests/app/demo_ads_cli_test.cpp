// pinlock demo with ads, end to end: what the wins and the watched videos paid, less what the shop took.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

struct DemoResult {
  int status = 0;
  std::vector<std::string> lines;
};

DemoResult Demo(const std::string& arguments, const testing_support::TempDir& dir) {
  const auto run = testing_support::RunPinlock("--data-dir '" + dir.path().string() + "' demo " + arguments,
                                               "PINLOCK_DEVICE_ID=demo-ads SDL_AUDIODRIVER=dummy");
  DemoResult demo{run.status, {}};
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) demo.lines.push_back(line);
  return demo;
}

// Analytics as the run left it: coin flows by item type, and ad actions by placement.
struct Analytics {
  std::map<std::string, long> coinsIn;  // by item type
  long coinsOut = 0;
  std::map<std::string, int> levelsCompleted;
  std::map<std::string, std::map<int, int>> ads;  // placement -> SDK ad action -> count
  std::vector<std::string> adSequence;            // "action placement", in order
};

Analytics Read(const testing_support::TempDir& dir) {
  Analytics a;
  std::istringstream in(testing_support::Slurp(dir.path() / "analytics.jsonl"));
  for (std::string line; std::getline(in, line);) {
    const auto call = nlohmann::json::parse(line);
    const std::string kind = call.value("call", "");
    if (kind == "resource" && call["currency"] == "Coins") {
      const auto amount = static_cast<long>(call["amount"].get<double>());
      if (call["flowType"] == 1) {
        a.coinsIn[call["itemType"].get<std::string>()] += amount;
      } else {
        a.coinsOut += amount;
      }
    } else if (kind == "ad") {
      const std::string placement = call["adPlacement"];
      ++a.ads[placement][call["adAction"].get<int>()];
      a.adSequence.push_back(std::to_string(call["adAction"].get<int>()) + " " + placement);
    }
  }
  return a;
}

std::string SaveGet(const testing_support::TempDir& dir, const std::string& key) {
  const auto run = testing_support::RunPinlock(
      "--data-dir '" + dir.path().string() + "' save get " + key + " --type int", "PINLOCK_DEVICE_ID=demo-ads");
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

// The analytics SDK's ad actions.
constexpr int kRequest = 5;
constexpr int kShow = 2;
constexpr int kFailedShow = 3;
constexpr int kReward = 4;

TEST(DemoAds, CoinsAreWhatTheWinsAndTheWatchedVideosPaidLessWhatWasSpent) {
  testing_support::TempDir dir;
  const DemoResult run = Demo("--levels 60 --ads --shop", dir);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 61u);
  std::smatch m;
  const std::regex summary(R"(ads: (\d+) interstitials closed, (\d+) videos watched \((\d+) for coins\))");
  ASSERT_TRUE(std::regex_match(run.lines.back(), m, summary)) << run.lines.back();
  const int closed = std::stoi(m[1]);
  const int watched = std::stoi(m[2]);
  const int forCoins = std::stoi(m[3]);
  EXPECT_GT(forCoins, 10) << "videos load between wins";

  const Analytics a = Read(dir);
  const long wins = a.coinsIn.at("LevelCompleted") / 25;
  EXPECT_EQ(wins, 60);
  EXPECT_EQ(a.coinsIn.at("AdForGem"), 50L * forCoins);
  EXPECT_GT(a.coinsOut, 0) << "hats were bought";
  EXPECT_EQ(std::stol(SaveGet(dir, "coins")), 25 * wins + 50L * forCoins - a.coinsOut);

  // One show per ad seen, each closed: a watched video granted once, an interstitial let the game on.
  int videoShows = 0;
  int interstitialShows = 0;
  for (const auto& [placement, actions] : a.ads) {
    const auto count = [&actions](int action) { return actions.contains(action) ? actions.at(action) : 0; };
    EXPECT_EQ(count(kRequest), count(kShow) + count(kFailedShow)) << placement;
    if (placement == "coins-for-ad" || placement == "gift-for-ad") {
      EXPECT_EQ(count(kReward), count(kShow)) << placement;
      videoShows += count(kShow);
    } else {
      EXPECT_EQ(count(kReward), 0) << placement;
      interstitialShows += count(kShow);
    }
  }
  EXPECT_EQ(videoShows, watched);
  EXPECT_EQ(interstitialShows, closed);
}

TEST(DemoAds, WithoutVideosTheInterstitialsComeAndAreClosedAndTheLevelsGoOn) {
  testing_support::TempDir dir;
  const DemoResult run = Demo("--levels 10", dir);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 10u);
  const Analytics a = Read(dir);
  ASSERT_TRUE(a.ads.contains("next-level"));
  const auto& next = a.ads.at("next-level");
  EXPECT_GE(next.at(kShow), 1);
  EXPECT_EQ(next.at(kRequest), next.at(kShow));
  // Each shown ad came at least a pause after the start: never two in a row.
  for (std::size_t i = 1; i < a.adSequence.size(); i += 2) EXPECT_EQ(a.adSequence[i], "2 next-level");
}

}  // namespace
