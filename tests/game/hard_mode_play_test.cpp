// Hard mode in the whole game: switched on before the first pin, it turns down through the touch path
// a pin the marks rule out (also one tapped while a line rises), cannot be switched off mid-level, and
// its win is counted apart and starred in the shared text.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/tap_queue.hpp"
#include "board/touch_input.hpp"
#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "core/statistics_recorder.hpp"
#include "engine/script_targets.hpp"
#include "engine/text_share.hpp"
#include "engine/ui/button.hpp"
#include "interface/interface_targets.hpp"
#include "play_fixture.hpp"
#include "services/localization.hpp"
#include "services/text_keys.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/panels/hard_mode_lock_renderer.hpp"
#include "ui/panels/hard_mode_notice_renderer.hpp"
#include "ui/settings_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace {

using pinlock::MasterDux;
using pinlock::UIDux;

// Counts over all the lines and not just the active one, so the number does not drop when a line
// completes and the next takes its place. The tests keep an earlier count and compare with it plus
// one.
std::size_t Filled() {
  std::size_t filled = 0;
  for (const auto& line : MasterDux::State()->grid->lines())
    filled += static_cast<std::size_t>(
        std::ranges::count_if(line.cells, [](const pinlock::Cell& c) { return c.state != pinlock::CellState::empty; }));
  return filled;
}

class HardModePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.WaitForLevel());
    game.Step(120);
    // The first level's row fixes its puzzle: code 1 1 3 from the row 1 2 3.
    ASSERT_EQ(*MasterDux::State()->code, (pinlock::PinList{1, 1, 3}));
  }
  // TouchPin wants a place in the offered row, not a pin id: on the row 1 2 3, id 2 becomes place
  // 1. Pass only offered ids, since an absent one gives the row's size. No frame is run here, so
  // the caller steps the game.
  void Touch(std::int32_t id) {
    const auto& row = *MasterDux::State()->guessline;
    game.TouchPin(static_cast<int>(std::ranges::find(row, id) - row.begin()));
  }
  // Only asks for the flip. The settings decide whether it happens, so each use is followed by a
  // look at HardOn.
  static void ToggleHard() {
    UIDux::Dispatch(pinlock::SettingsReducer::ActionCreator::toggle(pinlock::Settings::Type::hard));
  }
  static bool HardOn() { return UIDux::State()->settings->hardOn; }
  [[nodiscard]] const pinlock::HardModeNoticeRenderer& Notice() const {
    auto* notice = game.world().FindObjectOfType<pinlock::HardModeNoticeRenderer>();
    EXPECT_NE(notice, nullptr);
    return *notice;
  }

  play_test::PlayFixture game{play_test::PlayFixture::WithoutTutorial()};
};

// Plays 2 2 2 on the first line and 1 1 3 on the second. The steps depend on each other: the marks
// of the first line are what rule out the 2 from then on.
TEST_F(HardModePlay, RefusesWhatTheMarksRuleOutAndCountsTheWinApart) {
  ToggleHard();
  ASSERT_TRUE(HardOn()) << "a board without a pin may change mode";
  // Three pins fill the three cells. The 18 frames after each let it be placed before the next
  // touch.
  for (int i = 0; i < 3; ++i) {
    Touch(2);
    game.Step(18);
  }
  ToggleHard();
  EXPECT_TRUE(HardOn()) << "not while the level is underway";
  // 2 2 2 scored all ko; while the next line rises a 2 is refused at once, a 1 waits its turn.
  ASSERT_TRUE(game.StepUntil([] { return pinlock::TouchInput::IsPaused(); }, 120));
  // Taken once the first line is full and input is paused, so the pins that follow are counted
  // from here.
  const std::size_t filled = Filled();
  // The refusal comes before queueing: the notice is set while the queue stays empty. Were the 2
  // queued, it would compete with the 1 for the next cell.
  Touch(2);
  game.Step(3);
  EXPECT_EQ(Notice().line(), "a blue square is not in the code");
  EXPECT_EQ(pinlock::TapQueue::Instance()->size(), 0u);
  Touch(1);
  game.Step(3);
  EXPECT_EQ(pinlock::TapQueue::Instance()->size(), 1u);
  // Exactly one more pin, the queued 1. The 400 frames leave room for the line to finish rising
  // first.
  ASSERT_TRUE(game.StepUntil([&] { return Filled() == filled + 1; }, 400)) << "the waiting 1 lands";
  game.Step(20);
  // The settings' row says why, on a tap, and its switch stays as it is.
  UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(pinlock::Panel::Type::settings, false));
  game.Step(60);
  auto* lock = game.world().FindObjectOfType<pinlock::HardModeLockRenderer>();
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->locked());
  // Clicks the button component itself, so no touch position on the settings panel is needed.
  lock->gameObject().GetComponent<engine::Button>()->Click();
  game.Step(3);
  EXPECT_EQ(Notice().line(), "Hard mode changes only between levels");
  EXPECT_TRUE(HardOn());
  // Back to the HUD, with time to settle, before the pins are touched again.
  UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(pinlock::Panel::Type::hud, false));
  game.Step(60);

  // After it, a 2 is still refused where it would land; 1 then 3 win.
  Touch(2);
  game.Step(20);
  // Still only the 1 that waited. A 2 let into the second cell would make it filled + 2.
  EXPECT_EQ(Filled(), filled + 1);
  // This is the second 1 of the code. The first already stands in the line from the queue, so 1
  // and 3 complete 1 1 3.
  Touch(1);
  game.Step(20);
  Touch(3);
  ASSERT_TRUE(game.StepUntil([] { return MasterDux::State()->grid->state() == pinlock::GridState::find; }, 60));
  game.Step();
  const auto snapshot = pinlock::StatisticsRecorder::Current();
  // The same win appears in both counts: hardWins is a part of won, not a separate total.
  EXPECT_EQ(snapshot.statistics.won, 1);
  EXPECT_EQ(snapshot.statistics.hardWins, 1);
  EXPECT_TRUE(snapshot.lastBoardHard);

  // The same action that was turned down mid-level now goes through, because the grid's state is
  // find.
  ToggleHard();
  EXPECT_FALSE(HardOn()) << "a won board is between levels";
  engine::ScriptTargets::Resolved share;
  // The share button has no point to touch until it can be resolved on the canvas, so it is looked
  // up again each frame and the last result is kept for the touch below.
  ASSERT_TRUE(game.StepUntil([&] {
    share = engine::ScriptTargets::Resolve(game.world(), "button",
                                           std::string(pinlock::InterfaceButtonTargets::kShareWin), play_test::kCanvas);
    return share.point.has_value();
  }));
  game.world().input().PushTouchStart({*share.point, 0});
  game.Step(10);
  EXPECT_EQ(engine::TextShare::HeldText().substr(0, 21), "pinlock level 1 2/8*\n");
}

// Needs no running game: it reads the language folder and the default design straight from disk. A
// new pin kind, a wider line limit or a new language fails here until its terms are added.
TEST(HardModeTexts, NameEveryPinKindAndEveryCellInEveryLanguage) {
  const auto l = pinlock::Localization::LoadFolder(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "lang");
  const auto design = pinlock::LoadDesignData(play_test::PlayFixture::DefaultDesign());
  for (const std::string& language : l.GetAllLanguages()) {
    for (const auto& kind : design.pins)
      EXPECT_TRUE(l.HasTerm(std::string(pinlock::text::HARD_PIN_PREFIX) + kind.name, language))
          << language << " " << kind.name;
    // The cell numbers in the term keys start at 1 and run to the design limit, not just to the
    // widths in use.
    for (std::int64_t cell = 1; cell <= pinlock::DesignLimits::kMaxCellsPerLine.value; ++cell) {
      for (const std::string_view prefix : {pinlock::text::HARD_CELL_PREFIX, pinlock::text::HARD_IN_CELL_PREFIX})
        EXPECT_TRUE(l.HasTerm(std::string(prefix) + std::to_string(cell), language))
            << language << " " << prefix << cell;
    }
  }
}

// The control for the test above: the same 2 2 2 opening, but with the mode left off.
TEST_F(HardModePlay, OffLetsEveryPinThrough) {
  for (int i = 0; i < 3; ++i) {
    Touch(2);
    game.Step(18);
  }
  // Both conditions are needed. Input is also unpaused before the first line is scored, and
  // LastCompletedLine counts from 0, so 0 means that line is done.
  ASSERT_TRUE(game.StepUntil(
      [] { return !pinlock::TouchInput::IsPaused() && MasterDux::State()->grid->LastCompletedLine() == 0; }, 400));
  const std::size_t filled = Filled();
  Touch(2);
  game.Step(20);
  // The 2 that hard mode would refuse lands, and no notice is shown.
  EXPECT_EQ(Filled(), filled + 1);
  EXPECT_TRUE(Notice().line().empty());
}

}  // namespace
