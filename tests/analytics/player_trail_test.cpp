/*
 * Checks the identity and attempt count that accompany analytics events, and how they appear in
 * the written log. Kept ties a trail to a file, so opening the same path again stands for
 * restarting the game. The last test instead builds a trail from fixed ids and a clock it
 * controls, which makes the SDK's output exact enough to compare as text.
 */
#include "analytics/player_trail.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/analytics_sdk.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

using namespace pinlock;
using nlohmann::json;

namespace {

// Used with regex_match, which must cover the whole string, so a longer id fails too.
const std::regex kPlayerId("[0-9a-f]{32}");

}  // namespace

TEST(PlayerTrail, TheInstallKeepsItsRandomPlayerIdAndEachRunHasANewSession) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "analytics-player.json";
  const auto first = PlayerTrail::Kept(file);
  EXPECT_TRUE(std::regex_match(first->player(), kPlayerId));
  // Opening the same file a second time acts as another run: the player is read back, the session
  // is drawn anew.
  const auto again = PlayerTrail::Kept(file);
  EXPECT_EQ(again->player(), first->player());
  EXPECT_NE(again->session(), first->session());

  testing_support::TempDir other;
  EXPECT_NE(PlayerTrail::Kept(other.path() / "analytics-player.json")->player(), first->player())
      << "another install, another player";
}

TEST(PlayerTrail, AttemptsCountStartsAtALevelAcrossRunsAndBeginAgainAtTheNextLevel) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "analytics-player.json";
  {
    const auto trail = PlayerTrail::Kept(file);
    EXPECT_EQ(trail->Attempt(true, "level-4"), 1);
    // Passing false reports the attempt under way without counting a new one, so an ending carries
    // the number of its start.
    EXPECT_EQ(trail->Attempt(false, "level-4"), 1);
    EXPECT_EQ(trail->Attempt(true, "level-4"), 2);
  }
  // The count continues from 2 to 3, so it must have been stored while playing and not at the end
  // of an attempt.
  const auto trail = PlayerTrail::Kept(file);  // the game was closed mid-attempt and opened again
  EXPECT_EQ(trail->Attempt(true, "level-4"), 3);
  EXPECT_EQ(trail->Attempt(false, "level-4"), 3);
  EXPECT_EQ(trail->Attempt(true, "level-5"), 1);
}

TEST(PlayerTrail, ADamagedFileIsReplacedByANewPlayerAndLogged) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "analytics-player.json";
  // In turn: broken JSON, an id that is not hex, a good id with a negative attempt, and a hundred
  // nested arrays left open. Each must lead to a new player rather than an exception.
  for (const std::string& damaged :
       std::vector<std::string>{"{", R"({"player":"not-hex"})", R"({"player":"00112233445566778899aabbccddeeff",
      "attempt":-1})",
                                std::string(100, '[')}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Kept
    // reads it.
    std::ofstream(file) << damaged;
    // A new capture for each case, so a message logged for an earlier one cannot satisfy the
    // check.
    testing_support::LogCapture log;
    const auto trail = PlayerTrail::Kept(file);
    EXPECT_TRUE(std::regex_match(trail->player(), kPlayerId)) << damaged;
    EXPECT_TRUE(log.Contains(engine::Severity::Error, "is damaged")) << damaged;
    EXPECT_EQ(PlayerTrail::Kept(file)->player(), trail->player()) << "the new id was kept";
  }
}

TEST(PlayerTrail, EveryLineSaysWhoWhenAndInWhichSessionAndProgressionTheAttemptAndLines) {
  std::int64_t now = 1000;
  // The clock captures now by reference, so assigning to it later changes the time of the lines
  // that follow.
  auto trail = std::make_shared<PlayerTrail>("p1", "s1", [&] { return now; });
  std::ostringstream out;
  AnalyticsSdk sdk(out, trail);
  sdk.Initialize();
  sdk.AddProgressionEvent(SdkProgressionStatus::Start, "level-2");
  now = 2500;
  sdk.AddProgressionEvent(SdkProgressionStatus::Fail, "level-2", std::nullopt, 8);
  trail->SetSession("s2");
  sdk.AddResourceEvent(SdkFlowType::Source, "Coins", 25.0f, "LevelCompleted", "level-complete");
  sdk.AddProgressionEvent(SdkProgressionStatus::Start, "level-2");
  // The failure repeats attempt 1 and the second start makes it 2, even though the session changed
  // in between. The absent score leaves no key, and the resource line has no attempt.
  EXPECT_EQ(out.str(),
            R"({"player":"p1","session":"s1","time":1000,"call":"initialize"}
{"player":"p1","session":"s1","time":1000,"call":"progression","status":1,"progression01":"level-2","attempt":1}
{"player":"p1","session":"s1","time":2500,"call":"progression","status":3,"progression01":"level-2","attempt":1,"lines":8}
{"player":"p1","session":"s2","time":2500,"call":"resource","flowType":1,"currency":"Coins","amount":25.0,"itemType":"LevelCompleted","itemId":"level-complete"}
{"player":"p1","session":"s2","time":2500,"call":"progression","status":1,"progression01":"level-2","attempt":2}
)");
}
