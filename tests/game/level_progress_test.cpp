// The level in progress survives quitting: the board comes back as it was left, and a finished,
// restarted or foreign board does not.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/grid_size.hpp"
#include "board/pin.hpp"
#include "board/touch_input.hpp"
#include "core/level_in_progress.hpp"
#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "persistence/user_db.hpp"
#include "play_fixture.hpp"
#include "support/log_capture.hpp"

namespace {

using pinlock::CellState;
using pinlock::GridState;
using pinlock::LevelInProgress;
using pinlock::MasterDux;

// Plays the real game through its screen input, then quits and reopens it on the same save to see
// which board comes back. Each test opens level 1, taps offered pins by id, and compares the board
// in the shared game state with the record read from the save. A restart discards the running
// world but keeps the data folder, so whatever returns was stored. Tests must reopen the level
// after a restart before they touch or inspect the board. The last test needs no game and checks
// the record against a board built by hand.
class LevelProgress : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open()); }

  // Runs at the start of a test and again after each StartAgain. A failed assertion only leaves
  // this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void Open() {
    ASSERT_TRUE(game_.WaitForLevel());
    game_.Step(120);  // the offered pins pop up and the first line has risen
  }

  // Takes a pin id, while TouchPin wants a position in the offered row: with 5 7 9 offered, id 7
  // becomes position 1. The 18 frames (0.3 s at 60 Hz) separate one touch from the next.
  void Touch(std::int32_t id) {
    const auto& guess = *MasterDux::State()->guessline;
    game_.TouchPin(static_cast<int>(std::find(guess.begin(), guess.end(), id) - guess.begin()));
    game_.Step(18);
  }

  // A full first line that does not win, then one pin on the second line.
  void PlayALineAndAPin() {
    const auto code = *MasterDux::State()->code;
    const auto guess = *MasterDux::State()->guessline;
    const auto wrong = std::ranges::find_if(guess, [&](std::int32_t id) { return id != code.front(); });
    ASSERT_NE(wrong, guess.end());
    for (std::size_t i = 0; i < code.size(); ++i) Touch(*wrong);
    ASSERT_EQ(MasterDux::State()->grid->state(), GridState::inProgress);
    game_.Step(240);  // the second line rises
    Touch(*wrong);
    ASSERT_EQ(MasterDux::State()->grid->lines()[1].state, pinlock::LineState::active);
  }

  // Counts cells on all lines, including those carried down from a scored line, so it can exceed
  // the number of pins the player placed.
  [[nodiscard]] static std::size_t Filled() {
    std::size_t filled = 0;
    for (const auto& line : MasterDux::State()->grid->lines())
      filled += static_cast<std::size_t>(
          std::ranges::count_if(line.cells, [](const pinlock::Cell& c) { return c.state != CellState::empty; }));
    return filled;
  }

  // Reads the record from the save on every call, so a test sees what was stored and not what the
  // game holds in memory.
  static LevelInProgress Kept() { return pinlock::LoadLevelInProgress(pinlock::UserDB::Instance()->db()); }

  // A new game with a fresh data folder for each test; only StartAgain within a test carries the
  // save over.
  play_test::PlayFixture game_{play_test::PlayFixture::WithoutTutorial()};
};

TEST_F(LevelProgress, QuittingMidLevelAndStartingAgainShowsTheSameBoard) {
  ASSERT_NO_FATAL_FAILURE(PlayALineAndAPin());
  const auto left = MasterDux::State()->grid->lines().ToLines();
  // The full first line plus one pin; pins carried into the second line are not counted.
  EXPECT_EQ(Kept().placed.size(), MasterDux::State()->code->size() + 1) << "kept after every placement";

  game_.StartAgain();
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(MasterDux::State()->grid->lines().ToLines(), left);
  EXPECT_EQ(MasterDux::State()->grid->state(), GridState::inProgress);

  // And play goes on from there: the next pin fills the next free cell of the second line.
  const auto filled = Filled();
  Touch(MasterDux::State()->guessline->front());
  EXPECT_EQ(Filled(), filled + 1);
}

TEST_F(LevelProgress, APlacedPinTouchedGoesBackItsCellIsFreedAndTheKeptBoardFollows) {
  const auto code = *MasterDux::State()->code;
  const auto guess = *MasterDux::State()->guessline;
  // Two pins must leave the line unfinished: a full line is scored, and its pins can no longer be
  // taken back.
  ASSERT_GE(code.size(), 3u);
  const std::int32_t first = guess[0];
  const std::int32_t second = guess[1];
  Touch(first);
  Touch(second);
  game_.Step(60);  // both have landed
  auto* input = pinlock::TouchInput::Instance();
  // Turns a cell into the canvas point where the camera shows it, dropping the depth.
  auto screenOf = [&](std::int32_t line, std::int32_t cell) {
    const glm::vec3 p =
        input->m_camera->WorldToScreenPoint(pinlock::GridSize::GetWorldPos(line, cell, true), play_test::kCanvas);
    return glm::vec2(p.x, p.y);
  };
  game_.world().input().PushTouchStart({screenOf(0, 0) + glm::vec2(10.0f, -8.0f), 0});  // a near touch counts
  game_.Step(70);
  const auto cells = MasterDux::State()->grid->lines()[0].cells;
  EXPECT_EQ(cells[0], (pinlock::Cell{second, CellState::placed})) << "the later pin moves into the freed cell";
  EXPECT_EQ(cells[1], pinlock::Cell{});
  EXPECT_EQ(Kept().placed, std::vector<std::int32_t>{second}) << "the save follows at once";

  // On screen: the second pin rests in the first cell, nothing in the second, and the first went home.
  std::vector<pinlock::Pin*> pins;
  game_.world().FindObjectsOfType(pins);
  // Lists the ids of active pins standing within a thousandth of a unit of a cell on the first
  // line. This catches a pin still on its way or two pins on one cell, which the board's state
  // alone would not show.
  auto restingAt = [&](std::int32_t cell) {
    std::vector<std::int32_t> ids;
    for (const pinlock::Pin* pin : pins) {
      if (pin->gameObject().activeInHierarchy() &&
          glm::length(pin->transform().position() - pinlock::GridSize::GetWorldPos(0, cell, true)) < 1e-3f)
        ids.push_back(pin->m_id);
    }
    return ids;
  };
  EXPECT_EQ(restingAt(0), std::vector<std::int32_t>{second});
  EXPECT_TRUE(restingAt(1).empty());

  game_.StartAgain();
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(MasterDux::State()->grid->lines()[0].cells[0], (pinlock::Cell{second, CellState::placed}));
  EXPECT_EQ(Filled(), 1u);
}

TEST_F(LevelProgress, APinOfAScoredLineCannotBeTakenBack) {
  ASSERT_NO_FATAL_FAILURE(PlayALineAndAPin());
  game_.Step(60);
  // Holding the old board keeps its address from being reused. The comparison below is by pointer,
  // and placing a pin yields a new board, so equality means that the touch changed nothing.
  const auto board = MasterDux::State()->grid;
  auto* input = pinlock::TouchInput::Instance();
  const glm::vec3 p =
      input->m_camera->WorldToScreenPoint(pinlock::GridSize::GetWorldPos(0, 1, true), play_test::kCanvas);
  game_.world().input().PushTouchStart({glm::vec2(p.x, p.y), 0});
  game_.Step(5);
  EXPECT_EQ(MasterDux::State()->grid, board);
}

TEST_F(LevelProgress, AWonRestartedOrSkippedLevelLeavesNothingKept) {
  using Reducer = pinlock::LevelReducer;
  const struct {
    const char* name;
    std::function<void()> finish;
  } cases[] = {
      {"won",
       [this] {
         // Read when the case runs, so it fits the level then open. The loop has already placed
         // the first pin, hence the start at 1.
         const auto code = *MasterDux::State()->code;
         for (std::size_t i = 1; i < code.size(); ++i) Touch(code[i]);
         ASSERT_EQ(MasterDux::State()->grid->state(), GridState::find);
       }},
      {"restarted", [] { MasterDux::Dispatch(Reducer::ActionCreator::Restart()); }},
      {"skipped", [] { MasterDux::Dispatch(Reducer::ActionCreator::Skip()); }},
  };
  for (const auto& c : cases) {
    Touch(MasterDux::State()->code->front());
    // Without a stored record here, the empty one expected after the finish would prove nothing.
    ASSERT_FALSE(Kept().empty()) << c.name;
    c.finish();
    game_.Step(2);
    EXPECT_TRUE(Kept().empty()) << c.name;
    game_.StartAgain();
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Filled(), 0u) << c.name;
  }
}

TEST_F(LevelProgress, AKeptBoardThatDoesNotFitThePuzzleIsDroppedWithAnError) {
  const auto state = MasterDux::State();
  const auto code = *state->code;
  const auto guess = *state->guessline;
  const auto level = state->level->number();
  const auto lines = static_cast<std::int32_t>(state->grid->lines().size());
  const auto cells = static_cast<std::int32_t>(code.size());
  const LevelInProgress fits{level, cells, lines, guess, pinlock::CodeCheck(code), {guess.front()}};
  // The unchanged record has to fit, so that each refusal below comes from its one change.
  ASSERT_EQ(fits.Mismatch(level, cells, lines, guess, code), std::nullopt);

  const auto changed = [&](auto change) {
    LevelInProgress record = fits;
    change(record);
    return record;
  };
  // Each case spoils one field and names a fragment of the error it must cause. For 4 lines of 3
  // cells, the last case stores 13 pins, one more than the board has cells.
  const struct {
    const char* name;
    LevelInProgress record;
    const char* says;
  } cases[] = {
      {"another level", changed([](auto& r) { ++r.level; }), "not of level"},
      {"another size", changed([](auto& r) { ++r.cells; }), "its board is"},
      {"another row", changed([](auto& r) { r.guess.back() += 100; }), "offered row"},
      {"another code", changed([](auto& r) { ++r.codeCheck; }), "code"},
      {"a pin not offered", changed([](auto& r) { r.placed = {999}; }), "does not offer"},
      {"a board that is won", changed([&](auto& r) { r.placed = code; }), "finish the level"},
      {"too many pins", changed([&](auto& r) { r.placed.assign(cells * lines + 1, guess.front()); }), "ends"},
  };
  for (const auto& c : cases) {
    // What a damaged or older save could hold, written behind the running game's back.
    pinlock::StoreLevelInProgress(pinlock::UserDB::Instance()->db(), c.record);
    game_.StartAgain();
    // Created anew for each case, so an earlier case's error cannot satisfy this one. It must
    // exist before Open, whose frames load the record.
    const testing_support::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(log.Contains(engine::Severity::Error, "does not fit level")) << c.name;
    EXPECT_TRUE(log.Contains(engine::Severity::Error, c.says)) << c.name;
    EXPECT_EQ(Filled(), 0u) << c.name;
    EXPECT_TRUE(Kept().empty()) << c.name;
  }
}

TEST(LevelInProgressRecord, PlacementsAreThePlayersPinsWithoutTheCarriedOnes) {
  const std::vector<std::int32_t> code{1, 2, 3};
  const std::vector<std::int32_t> guess{1, 2, 3, 4};
  // Four lines of three cells; Mismatch below takes the same sizes the other way round, cells
  // first.
  pinlock::GridPtr grid = std::make_shared<const pinlock::Grid>(4, 3, 1);
  // Line 0: 1 4 4 (1 ok, carried); line 1: 1 then 2 4 placed.
  for (const std::int32_t id : {1, 4, 4, 2, 4}) grid = grid->Place(id, code);
  const LevelInProgress record = LevelInProgress::Of(7, *grid, guess, code);
  EXPECT_EQ(record.placed, (std::vector<std::int32_t>{1, 4, 4, 2, 4}));
  EXPECT_EQ(record.Mismatch(7, 3, 4, guess, code), std::nullopt);

  grid = grid->Place(3, code);  // 1 and 2 carried: the third line wins
  // Confirms the win first, because only a finished board should give an empty record after six
  // placements.
  ASSERT_EQ(grid->state(), GridState::find);
  EXPECT_TRUE(LevelInProgress::Of(7, *grid, guess, code).empty()) << "a finished board is never kept";
}

}  // namespace
