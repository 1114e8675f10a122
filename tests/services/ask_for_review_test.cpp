/*
 * Checks when the review prompt fires, using the real store and level reducer with a recorder in
 * place of the platform's review kit. An action goes to the store, one frame is stepped, and the
 * component compares the published level with its own. The recorder's request count is the result
 * the tests read, and it adds up over every component made in a test.
 */
#include "services/ask_for_review.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"
#include "services/review_recorder.hpp"
#include "support/frames.hpp"
#include "support/temp_dir.hpp"

using namespace pinlock;
using testing_support::StepFrames;

namespace {

class AskForReviewTest : public ::testing::Test {
 protected:
  // The assets folder, data folder and device id are set before the database components are
  // created. Level 9 is stored last, so a restart publishes 9 and a skip publishes 10.
  void SetUp() override {
    SetAssetsFolderDefault(PINLOCK_SOURCE_DATA_DIR);
    DataFolder::Set(dir.path());
    ::setenv("PINLOCK_DEVICE_ID", "review-test-device", 1);
    world = std::make_unique<engine::World>();
    auto& stores = world->CreateScene("Game").CreateObject("Stores");
    stores.AddComponent<SQLDB>();
    stores.AddComponent<UserDB>();
    stores.AddComponent<MasterDux>();
    LevelReducer::StoreLevelNumber(9);
  }
  void TearDown() override {
    // The world goes first, so its database components are destroyed while the data folder is
    // still set.
    world.reset();
    DataFolder::Reset();
    ::unsetenv("PINLOCK_DEVICE_ID");
  }

  AskForReview& AddReview(std::int32_t level) {
    auto& review = world->Scenes().front()->CreateObject("Review").AddComponent<AskForReview>(kit);
    review.level = level;
    return review;
  }
  void Publish(const LevelReducer::Action& action) {
    MasterDux::Dispatch(action);
    StepFrames(*world, 1);
  }

  testing_support::TempDir dir;
  std::shared_ptr<ReviewRecorder> kit = std::make_shared<ReviewRecorder>();
  std::unique_ptr<engine::World> world;
};

}  // namespace

TEST_F(AskForReviewTest, AsksOnceWhenThePuzzleFirstPublishesItsLevel) {
  AskForReview& review = AddReview(10);
  StepFrames(*world, 1);
  Publish(LevelReducer::ActionCreator::Restart());  // level 9
  EXPECT_EQ(kit->RequestCount(), 0);
  Publish(LevelReducer::ActionCreator::Skip());  // level 10
  EXPECT_EQ(kit->RequestCount(), 1);
  EXPECT_EQ(review.m_last, 10);
  Publish(LevelReducer::ActionCreator::Restart());  // level 10 again
  Publish(LevelReducer::ActionCreator::Skip());     // level 11
  EXPECT_EQ(kit->RequestCount(), 1);
}

TEST_F(AskForReviewTest, DoesNotStartWithTheCurrentStateAndAsksAgainInALaterRun) {
  LevelReducer::StoreLevelNumber(10);
  AddReview(10);
  StepFrames(*world, 3);
  EXPECT_EQ(kit->RequestCount(), 0);  // level 10 is current but nothing was published
  Publish(LevelReducer::ActionCreator::Restart());
  EXPECT_EQ(kit->RequestCount(), 1);

  AddReview(10);  // a later run of the component
  StepFrames(*world, 1);
  Publish(LevelReducer::ActionCreator::Restart());
  // Both components share one recorder and both see this restart at level 10. A total of 2 rather
  // than 3 shows that the first stays quiet.
  EXPECT_EQ(kit->RequestCount(), 2);  // the new one asks, the first does not again
}

TEST_F(AskForReviewTest, TheRecorderTellsItsObserversAtEachRequest) {
  std::vector<int> seen;
  auto sub = kit->Requested().Subscribe([&](int count) { seen.push_back(count); });
  AskForReview& review = AddReview(3);
  review.Ask(3);
  review.Ask(4);
  // The values are running request counts, not levels: Ask(3) gives 1 and Ask(4) gives 2.
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}
