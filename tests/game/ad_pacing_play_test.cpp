// Where interstitials may come in the whole game: not before the designer's level, never in front of
// Restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_service.hpp"
#include "board/touch_input.hpp"
#include "core/level_reducer.hpp"
#include "core/master_state.hpp"
#include "engine/script_targets.hpp"
#include "play_fixture.hpp"

namespace {

using pinlock::AdService;
using pinlock::GridState;
using pinlock::MasterDux;

class AdPacingPlay : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game_.WaitForLevel()); }

  // The number is stored first because OpenNextLevel is given none. Touches start only after input
  // is no longer paused.
  void StartLevel(std::int32_t level) {
    pinlock::LevelReducer::StoreLevelNumber(level);
    MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::OpenNextLevel());
    ASSERT_TRUE(game_.StepUntil([] { return !pinlock::TouchInput::IsPaused(); }));
    game_.Step(30);
  }
  // Takes pin ids, while TouchPin wants a place in the offered row: with a row of 3 0 4, id 4
  // becomes place 2.
  void PlayLine(const std::vector<std::int32_t>& pins) {
    const auto& row = *MasterDux::State()->guessline;
    for (std::int32_t id : pins) {
      game_.TouchPin(static_cast<int>(std::find(row.begin(), row.end(), id) - row.begin()));
      game_.Step(18);
    }
  }
  void Win() {
    const auto& code = *MasterDux::State()->code;
    PlayLine({code.begin(), code.end()});
    ASSERT_EQ(MasterDux::State()->grid->state(), GridState::find);
  }
  void Lose() {
    const auto& code = *MasterDux::State()->code;
    // The wrong line reuses the code's own pins backwards. A code such as 1 2 1 reads the same
    // both ways, so it is rotated to 2 1 1.
    std::vector<std::int32_t> wrong(code.rbegin(), code.rend());
    if (wrong == code) std::rotate(wrong.begin(), wrong.begin() + 1, wrong.end());
    // Repeats the line until the grid leaves inProgress; the guard ends the loop after 30 lines if
    // it never does.
    for (int guard = 0; MasterDux::State()->grid->state() == GridState::inProgress && guard < 30; ++guard) {
      ASSERT_TRUE(game_.StepUntil([] { return !pinlock::TouchInput::IsPaused(); }));
      PlayLine(wrong);
    }
    ASSERT_EQ(MasterDux::State()->grid->state(), GridState::notFind);
  }
  // Waits until the button can be pressed, lets the ad count pass every pause, and presses it.
  void PressWhenAdIsDue(std::string_view button) {
    ASSERT_TRUE(game_.StepUntil([&] {
      return engine::ScriptTargets::Resolve(game_.world(), "button", std::string(button), play_test::kCanvas)
          .point.has_value();
    }));
    ASSERT_TRUE(game_.StepUntil([] { return AdService::Instance()->time() > 90.0f; }, 60 * 120));
    // Read just before the press, so a test can tell a count that ran on from one that restarted
    // or jumped.
    timeBefore_ = AdService::Instance()->time();
    // Looked up again, since the wait above may have run for thousands of steps and the earlier
    // point was not kept.
    const auto target =
        engine::ScriptTargets::Resolve(game_.world(), "button", std::string(button), play_test::kCanvas);
    game_.world().input().PushTouchStart({*target.point, 0});
    // A single step, so the checks that follow see what the press did at once.
    game_.Step();
  }

  play_test::PlayFixture game_{play_test::PlayFixture::WithoutTutorial()};
  float timeBefore_ = 0.0f;
};

TEST_F(AdPacingPlay, NextLevelBringsNoInterstitialBeforeTheEndOfLevelFiveAndMayFromThenOn) {
  // Levels 4 and 5 below are chosen around this value; another setting would make both halves test
  // the wrong side of the limit.
  ASSERT_EQ(game_.design().interstitialsAfterLevel, 5);
  StartLevel(4);
  Win();
  PressWhenAdIsDue("next");
  EXPECT_EQ(MasterDux::State()->level->number(), 5) << "straight on to the next level";
  EXPECT_GE(AdService::Instance()->time(), timeBefore_) << "no ad shown, no press counted";
  // From 90.1, a shown ad would leave less than 1 and a counted press at least 105.1; one plain
  // step stays just above 90.1.
  EXPECT_LT(AdService::Instance()->time(), timeBefore_ + 1.0f);

  ASSERT_TRUE(game_.StepUntil([] { return !pinlock::TouchInput::IsPaused(); }));
  game_.Step(30);
  // This win is on level 5, which the press above opened, so it is the first after which an ad may
  // come.
  Win();
  PressWhenAdIsDue("next");
  // Due and asked for: shown (the count starts again) or, when none was loaded, counted.
  const float after = AdService::Instance()->time();
  EXPECT_TRUE(after < 1.0f || after >= timeBefore_ + 15.0f) << after;
}

TEST_F(AdPacingPlay, RestartAfterALossNeverWaitsForAnAd) {
  // Level 12 is past the limit of five, so the level number alone would not hold an ad back here.
  StartLevel(12);
  Lose();
  const std::int32_t version = MasterDux::State()->level->version();
  PressWhenAdIsDue("restart");
  // The version tells a restart from no change, as the level number stays 12 either way.
  EXPECT_EQ(MasterDux::State()->level->version(), version + 1) << "the level starts again at once";
  EXPECT_EQ(MasterDux::State()->level->number(), 12);
  EXPECT_GE(AdService::Instance()->time(), timeBefore_);
  EXPECT_LT(AdService::Instance()->time(), timeBefore_ + 1.0f);
}

}  // namespace
