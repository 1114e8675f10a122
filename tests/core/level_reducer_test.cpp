/*
 * Runs level actions through the store and checks three things: the open level's number, its
 * version, and the number kept in user storage. The open level and the stored number move
 * separately: saving changes only storage, opening reads from it, skipping does both and
 * restarting does neither. Each opening or restart raises the version by one, while a new scene
 * begins again at version 0 from the stored number. Store alone therefore does not change the
 * level being played; OpenScene has to follow.
 */
#include "core/level_reducer.hpp"

#include <gtest/gtest.h>

#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "store_fixture.hpp"
#include "support/log_capture.hpp"

namespace pinlock {
namespace {

using Levels = LevelReducer::ActionCreator;

class LevelReducerTest : public core_test::StoreTest {
 protected:
  // Reads the state afresh on each call. Tests compare the returned pointers to tell whether a
  // level object was replaced or kept.
  [[nodiscard]] static LevelPtr Current() { return MasterDux::State()->level; }
};

TEST_F(LevelReducerTest, FirstRunWithAnEmptyStoreIsLevelOneAtVersionZero) {
  EXPECT_EQ(Current()->number(), 1);
  EXPECT_EQ(Current()->version(), 0);
  EXPECT_EQ(UserStore().Count(), 0);  // reading the level does not write it
}

TEST_F(LevelReducerTest, SaveNextLevelStoresTheNextNumberOnceAndKeepsTheLevel) {
  Store(4);
  OpenScene();
  const auto level = Current();
  MasterDux::Dispatch(Levels::SaveNextLevel());
  // The next number is derived from the open level, 4, and not from the stored 5, so saving twice
  // does not skip a level.
  MasterDux::Dispatch(Levels::SaveNextLevel());
  EXPECT_EQ(Stored(), 5);
  EXPECT_EQ(Current(), level);
  EXPECT_EQ(LevelReducer::storageLevelNumber(), 5);
}

TEST_F(LevelReducerTest, OpenNextLevelOpensTheStoredNumberWithANewVersion) {
  MasterDux::Dispatch(Levels::OpenNextLevel());  // no save before: the same level again
  EXPECT_EQ(Current()->number(), 1);
  EXPECT_EQ(Current()->version(), 1);

  MasterDux::Dispatch(Levels::SaveNextLevel());
  EXPECT_EQ(Current()->number(), 1);  // still playing the won level
  MasterDux::Dispatch(Levels::OpenNextLevel());
  EXPECT_EQ(Current()->number(), 2);
  EXPECT_EQ(Current()->version(), 2);
}

TEST_F(LevelReducerTest, RestartKeepsTheNumberAndNeverTouchesStorage) {
  MasterDux::Dispatch(Levels::Restart());
  EXPECT_EQ(Current()->number(), 1);
  EXPECT_EQ(Current()->version(), 1);
  EXPECT_EQ(UserStore().Count(), 0);

  // Storage now differs from the open level. The restart must go on with number 1 and leave the 9
  // as it is.
  Store(9);
  const auto before = Current();
  MasterDux::Dispatch(Levels::Restart());
  EXPECT_NE(Current(), before);
  EXPECT_EQ(Current()->number(), 1);
  EXPECT_EQ(Current()->version(), 2);
  EXPECT_EQ(Stored(), 9);
}

TEST_F(LevelReducerTest, SkipStoresAndOpensTheNextLevel) {
  Store(6);
  OpenScene();
  MasterDux::Dispatch(Levels::Skip());
  EXPECT_EQ(Current()->number(), 7);
  EXPECT_EQ(Current()->version(), 1);
  EXPECT_EQ(Stored(), 7);
}

TEST_F(LevelReducerTest, ADailyIsPlayedOverTheLevelAndNothingThatEndsItMovesTheLevelOn) {
  Store(6);
  OpenScene();
  MasterDux::Dispatch(Levels::OpenDaily(20820));
  EXPECT_TRUE(Current()->isDaily());
  EXPECT_EQ(Current()->dailyDay(), 20820);
  EXPECT_EQ(Current()->number(), 6);
  EXPECT_EQ(Current()->version(), 1);

  // While a daily is open, saving stores nothing, so finishing one cannot advance the normal
  // levels.
  MasterDux::Dispatch(Levels::SaveNextLevel());
  MasterDux::Dispatch(Levels::Restart());
  EXPECT_EQ(Current()->dailyDay(), 20820) << "a restart starts the same daily";
  EXPECT_EQ(Stored(), 6);
  // Skipping a daily leads back to level 6, not on to 7 as it would from a normal level.
  MasterDux::Dispatch(Levels::Skip());
  EXPECT_FALSE(Current()->isDaily());
  EXPECT_EQ(Current()->number(), 6);
  EXPECT_EQ(Stored(), 6);

  MasterDux::Dispatch(Levels::OpenDaily(20820));
  MasterDux::Dispatch(Levels::OpenNextLevel());
  EXPECT_FALSE(Current()->isDaily()) << "back to the level the player left";
  EXPECT_EQ(Current()->number(), 6);
  // Daily 1, restart 2, skip 3, daily 4, next level 5; saving does not count.
  EXPECT_EQ(Current()->version(), 5);
  EXPECT_THROW(MasterDux::Dispatch(Levels::OpenDaily(-1)), std::out_of_range);
}

TEST_F(LevelReducerTest, AWonLevelIsKeptForTheNextRunWithoutOpeningIt) {
  MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetCode(PinList{2}));
  // A board of one line with one cell is the shortest way to a win: the single pin 2 matches the
  // code.
  MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetPinGrid(1, 1));
  MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place(2));
  ASSERT_EQ(MasterDux::State()->grid->state(), GridState::find);
  MasterDux::Dispatch(Levels::SaveNextLevel());

  OpenScene();
  EXPECT_EQ(Current()->number(), 2);
  // Only the number survives into the next run; the version starts over.
  EXPECT_EQ(Current()->version(), 0);
}

TEST_F(LevelReducerTest, AnUnreadableStoredNumberStartsTheFirstLevel) {
  UserStore().Set("levelNumber", std::string_view("twelve"), DataType::Integer);
  // The capture has to exist before the read, or the logged error would be missed.
  testing_support::LogCapture log;
  EXPECT_EQ(LevelReducer::storageLevelNumber(), 1);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "level number is unreadable"));
}

TEST_F(LevelReducerTest, AStoredNumberOutOfRangeStartsTheFirstLevel) {
  // Level numbers start at 1, so zero and negative values fall back to the first level.
  for (const std::int32_t stored : {0, -3, INT32_MIN}) {
    Store(stored);
    OpenScene();
    EXPECT_EQ(Current()->number(), 1) << stored;
    // Skipping counts on from the corrected level 1, so storage gets 2 and the bad value is
    // replaced.
    MasterDux::Dispatch(Levels::Skip());
    EXPECT_EQ(Stored(), 2) << stored;
  }
}

// At the last level, the next number is the same number again. Saving and skipping both keep it,
// so neither storage nor the open level goes past the limit.
TEST_F(LevelReducerTest, TheLastLevelIsFollowedByItselfInsteadOfWrapping) {
  Store(LevelReducer::kLastLevel);
  OpenScene();
  EXPECT_EQ(Current()->number(), LevelReducer::kLastLevel);
  MasterDux::Dispatch(Levels::SaveNextLevel());
  EXPECT_EQ(Stored(), LevelReducer::kLastLevel);
  MasterDux::Dispatch(Levels::Skip());
  EXPECT_EQ(Current()->number(), LevelReducer::kLastLevel);
  EXPECT_EQ(Stored(), LevelReducer::kLastLevel);
  EXPECT_THROW(LevelReducer::StoreLevelNumber(0), std::out_of_range);
}

TEST_F(LevelReducerTest, FollowsTheUserStoreOfANewScene) {
  Store(3);
  // This read makes the accessor use the first scene's store before that scene is replaced, which
  // is what makes the write below a real test.
  EXPECT_EQ(LevelReducer::storageLevelNumber(), 3);
  OpenScene();  // the accessor's old document is gone with the old scene
  LevelReducer::StoreLevelNumber(8);
  EXPECT_EQ(Stored(), 8);
}

TEST_F(LevelReducerTest, IgnoresAnUnknownActionType) {
  const auto level = Current();
  // The value 9 is cast in to stand for an action the reducer has no case for. It must return the
  // same level object and write nothing.
  MasterDux::Dispatch(LevelReducer::Action(static_cast<LevelReducer::ActionType>(9)));
  EXPECT_EQ(Current(), level);
  EXPECT_EQ(UserStore().Count(), 0);
}

}  // namespace
}  // namespace pinlock
