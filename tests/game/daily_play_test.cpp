/*
 * Plays the daily puzzle from its button to its result, its record and the way back to the level,
 * through touches on a fixed clock. The date comes from the PINLOCK_TODAY environment variable,
 * which is set before the game is built and moved by tests that need another day. OpenTodaysDaily
 * leads from the button over the panel to the daily's board, and TouchCode then fills cells with
 * right or wrong pins. Outcomes are read from the UIDux and MasterDux states and from
 * DailyRecorder, in some tests again after StartAgain to show what a restart keeps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/daily_record_store.hpp"
#include "core/daily_recorder.hpp"
#include "core/level_reducer.hpp"
#include "core/master_state.hpp"
#include "core/pin_place_reducer.hpp"
#include "engine/scene.hpp"
#include "engine/text_share.hpp"
#include "engine/ui/text.hpp"
#include "play_fixture.hpp"
#include "ui/panel.hpp"
#include "ui/ui_dux.hpp"
#include "ui/wallet_reducer.hpp"

namespace {

using pinlock::MasterDux;
using pinlock::Panel;
using pinlock::UIDux;

std::int32_t Coins() { return UIDux::State()->coins()->amount(); }
Panel::Type OpenPanel() { return UIDux::State()->panel->type(); }
bool PlayingDaily() { return MasterDux::State()->level->isDaily(); }
// Counts the filled cells over all lines; id 0 marks an empty cell. The tests tell the level's
// board from the daily's by this number.
std::size_t PinsOnBoard() {
  std::size_t pins = 0;
  for (const auto& line : MasterDux::State()->grid->lines()) {
    for (const auto& cell : line.cells) pins += cell.id != 0 ? 1 : 0;
  }
  return pins;
}

// The first object named "Date" decides: if it has no Text the result is null, and no later object
// is tried.
const engine::Text* DailyDateText(const engine::World& world) {
  for (const engine::Scene* scene : world.Scenes()) {
    for (const auto& object : scene->objects()) {
      if (object->name() == "Date") return object->GetComponent<engine::Text>();
    }
  }
  return nullptr;
}

// The whole game on the fixed clock with today set, played through touches on the buttons and pins.
class DailyPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.WaitForLevel());
    game_.Step(90);  // the offered pins pop up and settle
  }
  // The environment belongs to the whole process, so a date left set would carry over into tests
  // that run after this one.
  void TearDown() override { ::unsetenv("PINLOCK_TODAY"); }

  // Waits up to `limit` for the button to have a point, then touches it and steps once. True means
  // that a touch was sent, not that it had an effect. Tests also use it with a limit of 5 to show
  // that a button is not offered, which needs the panel to have settled first.
  bool Press(const std::string& button, int limit = 300) {
    engine::ScriptTargets::Resolved at;
    if (!game_.StepUntil(
            [&] {
              at = engine::ScriptTargets::Resolve(game_.world(), "button", button, play_test::kCanvas);
              return at.point.has_value();
            },
            limit)) {
      return false;
    }
    game_.world().input().PushTouchStart({*at.point, 0});
    game_.Step();
    return true;
  }

  // Touches the pins of `count` cells of the code, wrong ones first unless `right`.
  void TouchCode(std::size_t count, bool right = true) {
    const pinlock::PinList code = *MasterDux::State()->code;
    const auto& guess = *MasterDux::State()->guessline;
    for (std::size_t i = 0; i < count; ++i) {
      std::int32_t id = code[i];
      // Takes the first offered pin that differs from this cell of the code, so each touched cell
      // is wrong, not just the line as a whole. With 1 in the code and {1, 2, 3} offered it picks
      // 2.
      if (!right) id = *std::find_if(guess.begin(), guess.end(), [&](std::int32_t g) { return g != code[i]; });
      game_.TouchPin(static_cast<int>(std::find(guess.begin(), guess.end(), id) - guess.begin()));
      game_.Step(18);
    }
  }

  ::testing::AssertionResult OpenTodaysDaily() {
    // Each stage returns its own message, so a failed ASSERT_TRUE tells how far the way to the
    // board got.
    if (!Press("daily")) return ::testing::AssertionFailure() << "no daily button";
    if (!game_.StepUntil([] { return OpenPanel() == Panel::Type::daily; }, 120)) {
      return ::testing::AssertionFailure() << "no daily panel";
    }
    if (!Press("dailyPlay")) return ::testing::AssertionFailure() << "no play button";
    // The level switch and the lines are waited for one after the other, because a daily level in
    // the state does not yet mean that its grid has lines to place pins in.
    if (!game_.StepUntil([] { return PlayingDaily() && OpenPanel() == Panel::Type::hud; }, 120) ||
        !game_.StepUntil([] { return !MasterDux::State()->grid->lines().empty(); }, 120)) {
      return ::testing::AssertionFailure() << "no daily on the board";
    }
    game_.Step(90);  // its offered pins pop up and settle
    return ::testing::AssertionSuccess();
  }

  // Members are initialised in the order they are declared, so this must stay above game_: the
  // date has to be set before the game is built. The comma expression sets the variable, replacing
  // any earlier value, and yields true.
  bool today_ = (::setenv("PINLOCK_TODAY", "2027-01-02", 1), true);
  play_test::PlayFixture game_{play_test::PlayFixture::WithoutTutorial()};
};

TEST_F(DailyPlay, TodaysDailyWonThroughTouchesPaysOnceKeepsTheLevelAndSharesItsText) {
  const std::int32_t level = MasterDux::State()->level->number();
  TouchCode(2);  // the level's board in progress, to find again after the daily
  const std::size_t levelPins = PinsOnBoard();
  // Two pins serve as the mark of the level's board: the count must be 2 here, 0 on the daily, and
  // 2 again after the way back and after the restart.
  ASSERT_EQ(levelPins, 2u);

  ASSERT_TRUE(OpenTodaysDaily());
  EXPECT_EQ(MasterDux::State()->level->number(), level) << "a daily is played over the level";
  EXPECT_EQ(MasterDux::State()->grid->lines().size(), 8u);
  EXPECT_EQ(MasterDux::State()->code->size(), 5u);
  EXPECT_EQ(PinsOnBoard(), 0u) << "the level's pins stay with the level";

  TouchCode(5);
  // Taken from the design data, so the test holds when the amount there is changed.
  const std::int32_t reward = game_.design().daily->reward;
  // Paid with the record in one write, the moment the board is won.
  EXPECT_EQ(Coins(), reward);
  EXPECT_EQ(pinlock::WalletReducer::StoredCoins(), reward);
  const pinlock::DailyRecord record = pinlock::DailyRecorder::Current();
  EXPECT_EQ(record.played, 1);
  EXPECT_EQ(record.won, 1);
  EXPECT_EQ(record.streak, 1);
  // The code has five cells and TouchCode(5) filled the first line with the right pins, so the win
  // took one line.
  EXPECT_EQ(record.lastLines, 1);
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), level);

  ASSERT_TRUE(game_.StepUntil([] { return OpenPanel() == Panel::Type::daily; }, 200))
      << "no interstitial and no success panel: the daily's own result";
  ASSERT_TRUE(Press("dailyShare"));
  // The 26 characters are "pinlock daily " with 14, the date with 10 and " 1" with 2. What follows
  // them is not compared.
  EXPECT_EQ(engine::TextShare::HeldText().substr(0, 26), "pinlock daily 2027-01-02 1");

  ASSERT_TRUE(Press("dailyBack"));
  // Leaving the daily is not enough to count pins, so the wait also asks for the level's lines to
  // be back.
  ASSERT_TRUE(game_.StepUntil([] { return !PlayingDaily() && MasterDux::State()->grid->lines().size() > 0; }, 120));
  game_.Step(30);
  EXPECT_EQ(MasterDux::State()->level->number(), level);
  EXPECT_EQ(PinsOnBoard(), levelPins) << "the level's kept board comes back";

  game_.StartAgain();
  ASSERT_TRUE(game_.WaitForLevel());
  game_.Step(90);
  EXPECT_EQ(Coins(), reward) << "a restart pays nothing again";
  EXPECT_EQ(pinlock::DailyRecorder::Current(), record);
  EXPECT_EQ(PinsOnBoard(), levelPins);
  // Played once a day: the panel shows the result and offers nothing to play.
  ASSERT_TRUE(Press("daily"));
  ASSERT_TRUE(game_.StepUntil([] { return OpenPanel() == Panel::Type::daily; }, 120));
  game_.Step(60);
  // The panel has had 60 steps to settle, so a button that still has no point within the short
  // limit is not on offer.
  EXPECT_FALSE(Press("dailyPlay", 5));
}

TEST_F(DailyPlay, ARestartMidDailyKeepsItsBoardForTheNextOpening) {
  ASSERT_TRUE(OpenTodaysDaily());
  // Three wrong pins leave the line of five unfinished, so the daily is neither won nor lost when
  // the game restarts.
  TouchCode(3, false);
  ASSERT_EQ(PinsOnBoard(), 3u);

  game_.StartAgain();
  ASSERT_TRUE(game_.WaitForLevel());
  game_.Step(90);
  EXPECT_FALSE(PlayingDaily()) << "a start is on the level";
  ASSERT_TRUE(OpenTodaysDaily());
  EXPECT_EQ(PinsOnBoard(), 3u);
  // Opening a daily and placing pins does not count as played; the number rises only with a
  // result.
  EXPECT_EQ(pinlock::DailyRecorder::Current().played, 0);

  // Left for the levels mid-daily, and opened again in the same run.
  ASSERT_TRUE(Press("daily"));
  ASSERT_TRUE(Press("dailyBack"));
  ASSERT_TRUE(game_.StepUntil([] { return !PlayingDaily(); }, 120));
  game_.Step(60);
  // The level had no pins in this test, so 0 shows that the daily's three did not move over to it.
  EXPECT_EQ(PinsOnBoard(), 0u);
  ASSERT_TRUE(OpenTodaysDaily());
  EXPECT_EQ(PinsOnBoard(), 3u);
}

TEST_F(DailyPlay, ALostDailyIsRecordedWithoutCoinsAndAPastDayCountsApartFromTheStreak) {
  ASSERT_TRUE(OpenTodaysDaily());
  const auto lines = MasterDux::State()->grid->lines().size();
  // One wrong guess for each line uses up the board and loses the daily. On a board of eight lines
  // that is 40 touches.
  for (std::size_t line = 0; line < lines; ++line) {
    TouchCode(5, false);
    game_.Step(150);  // the next line rises
  }
  ASSERT_TRUE(game_.StepUntil([] { return OpenPanel() == Panel::Type::daily; }, 200));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(pinlock::DailyRecorder::Current().played, 1);
  EXPECT_EQ(pinlock::DailyRecorder::Current().won, 0);

  // Yesterday's, from the same panel.
  ASSERT_TRUE(Press("dailyPlayPast"));
  ASSERT_TRUE(game_.StepUntil([] { return PlayingDaily() && OpenPanel() == Panel::Type::hud; }, 120));
  // The expected day goes through the same date conversion as the game's, so no day number is
  // written out here.
  EXPECT_EQ(MasterDux::State()->level->dailyDay(), pinlock::DailyNumber(pinlock::ParseDailyDate("2027-01-01").value()));
  game_.Step(90);
  TouchCode(5);
  const pinlock::DailyRecord record = pinlock::DailyRecorder::Current();
  EXPECT_EQ(record.won, 0) << "a past daily is counted apart";
  EXPECT_EQ(record.streak, 0);
  // The past day's result is kept under its own date, although the won count and the streak both
  // stay at 0.
  EXPECT_EQ(record.ResultOn(pinlock::ParseDailyDate("2027-01-01").value()), 1);
  EXPECT_EQ(Coins(), 0) << "only a daily on its day pays";

  // The back gesture on a finished daily's panel goes back to the levels, as its close button does.
  ASSERT_TRUE(game_.StepUntil([] { return OpenPanel() == Panel::Type::daily; }, 200));
  game_.Step(60);
  // Escape is the key that stands for the back gesture.
  game_.world().input().PushKeyDown(engine::Key::Escape);
  ASSERT_TRUE(game_.StepUntil([] { return !PlayingDaily() && OpenPanel() == Panel::Type::hud; }, 60));
}

TEST_F(DailyPlay, AClockSetBackBeforeTheLastDailyOffersNoDailyOfThatDay) {
  ASSERT_TRUE(OpenTodaysDaily());
  TouchCode(5);
  const pinlock::DailyRecord won = pinlock::DailyRecorder::Current();
  ASSERT_EQ(won.won, 1);

  ::setenv("PINLOCK_TODAY", "2027-01-01", 1);
  // The earlier date is set before the restart, so the game comes up on the day before the one
  // already won.
  game_.StartAgain();
  ASSERT_TRUE(game_.WaitForLevel());
  game_.Step(90);
  ASSERT_TRUE(Press("daily"));
  ASSERT_TRUE(game_.StepUntil([] { return OpenPanel() == Panel::Type::daily; }, 120));
  game_.Step(60);
  EXPECT_FALSE(Press("dailyPlay", 5)) << "the record would refuse that day";
  // The whole record is compared, so merely showing the panel on the earlier day must not change
  // it either.
  EXPECT_EQ(pinlock::DailyRecorder::Current(), won);
}

TEST_F(DailyPlay, ThePanelReadsTheDateAgainAtEveryShowSoAGameLeftOpenOverMidnightOffersTheNewDay) {
  ASSERT_TRUE(OpenTodaysDaily());
  TouchCode(5);
  ASSERT_TRUE(game_.StepUntil([] { return OpenPanel() == Panel::Type::daily; }, 200));
  game_.Step(60);
  ASSERT_NE(DailyDateText(game_.world()), nullptr);
  EXPECT_EQ(DailyDateText(game_.world())->text, "2027-01-02");
  EXPECT_FALSE(Press("dailyPlay", 5));
  ASSERT_TRUE(Press("closeDaily"));
  ASSERT_TRUE(game_.StepUntil([] { return !PlayingDaily() && OpenPanel() == Panel::Type::hud; }, 120));
  game_.Step(60);  // the HUD's buttons take touches once it has slid in

  ::setenv("PINLOCK_TODAY", "2027-01-03", 1);
  ASSERT_TRUE(OpenTodaysDaily());
  // There was no restart since the date changed, so the running game must have picked up the new
  // day by itself.
  EXPECT_EQ(MasterDux::State()->level->dailyDay(), pinlock::DailyNumber(pinlock::ParseDailyDate("2027-01-03").value()));
  TouchCode(5);
  // Wins on 2027-01-02 and 2027-01-03 are on days in a row, so the streak is 2 and the reward has
  // been paid twice.
  EXPECT_EQ(pinlock::DailyRecorder::Current().streak, 2);
  EXPECT_EQ(Coins(), 2 * game_.design().daily->reward);
}

}  // namespace
