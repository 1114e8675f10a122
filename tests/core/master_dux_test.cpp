/*
 * Checks the puzzle store as the rest of the game uses it: a dispatch changes the live state at
 * once, while subscribers receive a separate copy at the publish step of a frame, one copy however
 * many dispatches came before. The main fixture collects every publication, so tests count them by
 * stepping frames between dispatches. Reset, the untyped interface, creation on first access and
 * use without a holder are covered as well.
 */
#include "core/master_dux.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/level_reducer.hpp"
#include "core/pin_place_reducer.hpp"
#include "core/state_names.hpp"
#include "store_fixture.hpp"

namespace pinlock {
namespace {

using Pins = PinPlaceReducer::ActionCreator;

class MasterDuxTest : public core_test::StoreTest {
 protected:
  void SetUp() override {
    // The base class has to set up first, since MasterDux throws in a scene without its holder.
    StoreTest::SetUp();
    subscription_ = MasterDux::Subject().Subscribe([this](const MasterDux::Published& s) { published_.push_back(s); });
  }

  // Dispatches in the order of a level start: code, offered row, then the board. The board gets as
  // many cells per line as the code has pins.
  void StartLevel(PinList code, PinList row, std::int32_t lines) {
    // Read before the code is moved into its action, after which its size can no longer be relied
    // on.
    const auto cells = static_cast<std::int32_t>(code.size());
    MasterDux::Dispatch(Pins::SetCode(std::move(code)));
    MasterDux::Dispatch(Pins::SetGuess(std::move(row)));
    MasterDux::Dispatch(Pins::SetPinGrid(lines, cells));
  }

  engine::Subscription subscription_;
  std::vector<MasterDux::Published> published_;
};

TEST_F(MasterDuxTest, PublishesTheThreeLevelStartDispatchesOnceWithTheNextBoardVersion) {
  const auto before = MasterDux::State()->grid->version();
  // Handing over shared pointers lets the checks below prove that the published state holds these
  // very lists and not equal copies.
  const auto code = std::make_shared<const PinList>(PinList{1, 2, 3});
  const auto row = std::make_shared<const PinList>(PinList{3, 1, 2, 4});
  MasterDux::Dispatch(Pins::SetCode(code));
  MasterDux::Dispatch(Pins::SetGuess(row));
  MasterDux::Dispatch(Pins::SetPinGrid(4, 3));
  EXPECT_TRUE(published_.empty());  // nothing is seen before the publish step

  Step();
  ASSERT_EQ(published_.size(), 1u);
  const auto& state = *published_.front();
  // Only SetPinGrid raises the board version; the two dispatches before it leave it alone.
  EXPECT_EQ(state.grid->version(), before + 1);
  EXPECT_EQ(state.grid->lines().size(), 4u);
  EXPECT_EQ(state.code, code);
  EXPECT_EQ(state.guessline, row);

  Step(3);
  EXPECT_EQ(published_.size(), 1u);  // frames without dispatches publish nothing
}

TEST_F(MasterDuxTest, StateIsLiveRightAfterADispatchAndPublishedCopiesStayAsTheyWere) {
  StartLevel({1, 2}, {1, 2}, 2);
  EXPECT_EQ(MasterDux::State()->grid->lines().size(), 2u);
  Step();
  ASSERT_EQ(published_.size(), 1u);
  const auto copy = published_.back();
  EXPECT_NE(copy, MasterDux::State());

  MasterDux::Dispatch(Pins::Place(1));
  MasterDux::Dispatch(Pins::Place(2));
  EXPECT_EQ(MasterDux::State()->grid->state(), GridState::find);
  EXPECT_EQ(copy->grid->state(), GridState::inProgress);
  // Two default cells: the copy published earlier still shows an empty first line although the
  // live one has been filled.
  EXPECT_EQ(copy->grid->lines()[0].cells, std::vector<Cell>(2));

  Step();
  ASSERT_EQ(published_.size(), 2u);
  EXPECT_EQ(published_.back()->grid->state(), GridState::find);
  // Placing pins keeps the version, so observers can tell a changed board from a new one.
  EXPECT_EQ(published_.back()->grid->version(), copy->grid->version());
}

TEST_F(MasterDuxTest, PublishesADispatchMadeByAnObserverAtTheNextFrame) {
  bool saved = false;
  auto reaction = MasterDux::Subject().Subscribe([&](const MasterDux::Published& state) {
    // Without the flag the observer would dispatch again on each publication of the won board, and
    // every frame would cause another one.
    if (state->grid->state() == GridState::find && !saved) {
      saved = true;
      MasterDux::Dispatch(LevelReducer::ActionCreator::SaveNextLevel());
    }
  });
  StartLevel({4}, {4}, 1);
  MasterDux::Dispatch(Pins::Place(4));
  Step();
  EXPECT_EQ(published_.size(), 1u);
  EXPECT_TRUE(saved);
  Step();
  EXPECT_EQ(published_.size(), 2u);
  // Saving the next level does not touch the board, so both publications share one board object.
  EXPECT_EQ(published_[1]->grid, published_[0]->grid);
  EXPECT_EQ(Stored(), 2);
}

TEST_F(MasterDuxTest, ResetReplacesTheWholeStateAndRereadsTheStoredLevel) {
  StartLevel({1, 2}, {1, 2}, 2);
  // Moves the level to version 1 and stores 2, so that the version 0 and the number 7 seen after
  // the reset can only come from a fresh read.
  MasterDux::Dispatch(LevelReducer::ActionCreator::Skip());
  ASSERT_EQ(MasterDux::State()->level->version(), 1);
  const auto live = MasterDux::State();
  Store(7);

  // Reset belongs to the pin actions, yet it replaces the level, board, code and row together in a
  // new state object.
  MasterDux::Dispatch(Pins::Reset());
  const auto state = MasterDux::State();
  EXPECT_NE(state, live);
  EXPECT_EQ(state->level->number(), 7);
  EXPECT_EQ(state->level->version(), 0);
  EXPECT_EQ(state->grid->version(), 0);
  EXPECT_TRUE(state->grid->lines().empty());
  EXPECT_TRUE(state->code->empty());
  EXPECT_TRUE(state->guessline->empty());
  EXPECT_EQ(state->lineIndex, 0);
  EXPECT_EQ(live->level->version(), 1);  // the state it replaced was left alone
}

TEST_F(MasterDuxTest, OffersTheStoreWithoutItsStateType) {
  engine::IStoreObject& store = MasterDux::StoreObject();
  EXPECT_EQ(store.StateType(), typeid(MasterState));
  // States pass through this interface as std::any holding the Published pointer. The cast must
  // name exactly that type, otherwise it throws std::bad_any_cast.
  EXPECT_EQ(std::any_cast<MasterDux::Published>(store.CurrentState()), MasterDux::State());
  std::vector<std::any> seen;
  auto untyped = store.PublishedStates().Subscribe([&](const std::any& s) { seen.push_back(s); });
  MasterDux::Dispatch(LevelReducer::ActionCreator::Restart());
  Step();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(std::any_cast<MasterDux::Published>(seen[0])->level->version(), 1);
}

// Unlike MasterDuxTest it does not subscribe during set-up, so the access in the test body is the
// first one and the store is made from the number stored just before.
class MasterDuxCreationTest : public core_test::StoreTest {};

TEST_F(MasterDuxCreationTest, MakesTheStoreOnFirstAccessFromTheStoredLevel) {
  Store(12);  // after the holder was created and stepped, before anything touched the store
  const auto state = MasterDux::State();
  EXPECT_EQ(state->level->number(), 12);
  EXPECT_EQ(state->level->version(), 0);
  EXPECT_EQ(state->grid->version(), 0);
  EXPECT_EQ(&MasterDux::Store(), &MasterDux::Store());
}

// Uses a bare world instead of the fixture, because the scene must lack the holder.
TEST(MasterDuxWithoutScene, ThrowsInsteadOfUsingAMissingHolder) {
  engine::World world;
  world.CreateScene("empty");
  EXPECT_THROW((void)MasterDux::State(), std::logic_error);
  EXPECT_THROW(MasterDux::Dispatch(Pins::Place(1)), std::logic_error);
}

}  // namespace
}  // namespace pinlock
