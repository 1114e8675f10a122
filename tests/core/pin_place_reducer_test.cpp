/*
 * Runs the pin board's reducer with actions from its creator functions and checks, mostly by
 * comparing pointers, which records of the state are replaced and which stay shared. The fixture
 * holds one state and stores each result back, so the steps of a test build on one another. A code
 * has to be in the state before pins are placed, because a full line is scored against it. The
 * clone test stands apart and reduces a state of its own.
 */
#include "core/pin_place_reducer.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "core/state_names.hpp"
#include "support/log_capture.hpp"

namespace pinlock {
namespace {

using Creator = PinPlaceReducer::ActionCreator;

// A state as a level start leaves it, without touching storage.
std::shared_ptr<MasterState> PlayingState() {
  // The board is empty, 0 lines of 0 cells, and its version is 4, so the first SetPinGrid of a
  // test yields version 5 and the next 6. The code and row are empty lists rather than null.
  auto state = std::make_shared<MasterState>();
  state->grid = std::make_shared<const Grid>(0, 0, 4);
  state->level = std::make_shared<const Level>(3, 1);
  state->code = std::make_shared<const PinList>();
  state->guessline = std::make_shared<const PinList>();
  return state;
}

class PinPlaceReducerTest : public ::testing::Test {
 protected:
  std::shared_ptr<MasterState> Reduce(const PinPlaceReducer::Action& action) {
    state_ = reducer_.Reduce(state_, action);
    return state_;
  }

  PinPlaceReducer::Reducer reducer_;
  std::shared_ptr<MasterState> state_ = PlayingState();
};

TEST_F(PinPlaceReducerTest, SharesTheGivenCodeAndRowInsteadOfCopyingThem) {
  const auto code = std::make_shared<const PinList>(PinList{1, 2, 2});
  const auto row = std::make_shared<const PinList>(PinList{1, 2, 3, 4});
  const auto before = state_;
  Reduce(Creator::SetCode(code));
  Reduce(Creator::SetGuess(row));
  EXPECT_EQ(state_, before);  // the given state object, changed
  EXPECT_EQ(state_->code, code);
  EXPECT_EQ(state_->guessline, row);
}

TEST_F(PinPlaceReducerTest, SetGridMakesAnEmptyBoardOfTheNextVersion) {
  const auto action = Creator::SetPinGrid(5, 3);
  // The payload holds the lines first and the cells second: 5 lines of 3 cells.
  EXPECT_EQ(*action.payload, (PinList{5, 3}));
  Reduce(action);
  ASSERT_EQ(state_->grid->lines().size(), 5u);
  EXPECT_EQ(state_->grid->lines()[0].cells.size(), 3u);
  EXPECT_EQ(state_->grid->lines()[0].state, LineState::active);
  EXPECT_EQ(state_->grid->version(), 5);
  Reduce(Creator::SetPinGrid(2, 2));
  EXPECT_EQ(state_->grid->version(), 6);
}

TEST_F(PinPlaceReducerTest, PlacesPinsAgainstTheStateCodeKeepingTheVersion) {
  Reduce(Creator::SetCode(PinList{1, 2}));
  Reduce(Creator::SetPinGrid(2, 2));
  // Holding the old board keeps it alive, so a new board can't get the same address and the
  // pointer comparison below means what it says.
  const auto board = state_->grid;
  Reduce(Creator::Place(1));
  EXPECT_NE(state_->grid, board);
  EXPECT_EQ(state_->grid->lines()[0].cells[0], (Cell{1, CellState::placed}));
  // 1 2 equals the code, so the first of the two lines already wins.
  Reduce(Creator::Place(2));
  EXPECT_EQ(state_->grid->state(), GridState::find);
  EXPECT_EQ(state_->grid->version(), board->version());

  // On the finished board a placement changes nothing but the board object.
  const auto won = state_->grid;
  Reduce(Creator::Place(1));
  EXPECT_NE(state_->grid, won);
  EXPECT_EQ(state_->grid->lines(), won->lines());
  EXPECT_EQ(state_->grid->state(), GridState::find);
}

TEST_F(PinPlaceReducerTest, TakesBackAPlacedPinAndLeavesTheBoardObjectForACellWithoutOne) {
  Reduce(Creator::SetCode(PinList{1, 2, 3}));
  Reduce(Creator::SetPinGrid(2, 3));
  Reduce(Creator::Place(3));
  Reduce(Creator::Place(1));
  // The line holds 3 1 and a free cell. Taking back the first pin moves the 1 up to cell 0 and
  // frees cell 1.
  Reduce(Creator::TakeBack(0));
  EXPECT_EQ(state_->grid->lines()[0].cells[0], (Cell{1, CellState::placed}));
  EXPECT_EQ(state_->grid->lines()[0].cells[1], Cell{});
  const auto board = state_->grid;
  Reduce(Creator::TakeBack(2));
  EXPECT_EQ(state_->grid, board) << "an empty cell: nothing to take back";
}

TEST_F(PinPlaceReducerTest, IgnoresHandMadeActionsWithoutTheirPayload) {
  testing_support::LogCapture log;
  Reduce(Creator::SetPinGrid(2, 2));
  const auto board = state_->grid;
  // Built from the type alone, these actions carry no payload; the creators used above supply one.
  Reduce(PinPlaceReducer::Action(PinPlaceReducer::ActionType::place));
  Reduce(PinPlaceReducer::Action(PinPlaceReducer::ActionType::setGrid));
  EXPECT_EQ(state_->grid, board);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "a place action without its payload is ignored"));
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "a setGrid action without its payload is ignored"));

  // A code or row without a list becomes an empty list, never a missing one.
  Reduce(PinPlaceReducer::Action(PinPlaceReducer::ActionType::code));
  ASSERT_NE(state_->code, nullptr);
  EXPECT_TRUE(state_->code->empty());
}

TEST(MasterStateClone, SharesTheRecordsWhileLaterChangesStayInTheLiveState) {
  auto live = PlayingState();
  live->code = std::make_shared<const PinList>(PinList{4});
  const auto copy = live->Clone();
  EXPECT_NE(copy, live);
  EXPECT_EQ(copy->grid, live->grid);
  EXPECT_EQ(copy->level, live->level);
  EXPECT_EQ(copy->code, live->code);
  EXPECT_EQ(copy->guessline, live->guessline);

  PinPlaceReducer::Reducer reducer;
  (void)reducer.Reduce(live, Creator::SetPinGrid(1, 1));
  // The live state got a board of version 5, while the clone still points at the one of version 4.
  EXPECT_NE(copy->grid, live->grid);
  EXPECT_EQ(copy->grid->version(), 4);
}

}  // namespace
}  // namespace pinlock
