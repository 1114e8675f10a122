/*
 * Checks that a review is requested when the store publishes the chosen level, and only once for
 * each component. The fixture starts the stored level at 9 and puts the store in the scene; the
 * tests then dispatch level actions and read the count of requests from a recorder that stands in
 * for the review service.
 */
#include "services/ask_for_review.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "services/review_recorder.hpp"
#include "support/store_scene.hpp"

using namespace pinlock;

namespace {

class AskForReviewTest : public testing_support::StoreSceneTest {
 protected:
  AskForReviewTest() : StoreSceneTest("review-test-device") {}

  void SetUp() override {
    Restart();
    LevelReducer::StoreLevelNumber(9);
  }
  // The tests dispatch through MasterDux, so it has to be in the scene before the first Publish.
  void AddStores(engine::GameObject& stores) override { stores.AddComponent<MasterDux>(); }

  AskForReview& AddReview(std::int32_t level) {
    auto& review = scene->CreateObject("Review").AddComponent<AskForReview>(kit);
    review.level = level;
    return review;
  }
  // Steps the scene after dispatching, so the count is read once the scene has had its turn.
  void Publish(const LevelReducer::Action& action) {
    MasterDux::Dispatch(action);
    Step();
  }

  std::shared_ptr<ReviewRecorder> kit = std::make_shared<ReviewRecorder>();
};

}  // namespace

TEST_F(AskForReviewTest, AsksOnceWhenThePuzzleFirstPublishesItsLevel) {
  AskForReview& review = AddReview(10);
  Step(1);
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
  Step(3);
  EXPECT_EQ(kit->RequestCount(), 0);  // level 10 is current but nothing was published
  Publish(LevelReducer::ActionCreator::Restart());
  EXPECT_EQ(kit->RequestCount(), 1);

  AddReview(10);  // a later run of the component
  Step(1);
  Publish(LevelReducer::ActionCreator::Restart());
  // From 1 to 2 and not 3: both components see this publish, but the first has already asked.
  EXPECT_EQ(kit->RequestCount(), 2);  // the new one asks, the first does not again
}

TEST_F(AskForReviewTest, TheRecorderTellsItsObserversAtEachRequest) {
  std::vector<int> seen;
  auto sub = kit->Requested().Subscribe([&](int count) { seen.push_back(count); });
  AskForReview& review = AddReview(3);
  // Called directly, Ask makes a request each time, and observers receive the running total, 1 and
  // then 2.
  review.Ask(3);
  review.Ask(4);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}
