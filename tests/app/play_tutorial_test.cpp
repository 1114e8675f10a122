// The guided first level in the whole game, played through the real input path on the fixed clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/tuto_controller.hpp"
#include "core/level_reducer.hpp"
#include "engine/game_object.hpp"
#include "game/play_fixture.hpp"

namespace play_test {
namespace {

using pinlock::GridState;
using pinlock::MasterDux;
using pinlock::TutoController;

// Uses the default fixture, so the guidance is on, unlike in the other level tests.
class PlayTutorial : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.WaitForLevel());
    // The controller belongs to the loaded level, so it can be found only after the wait. The
    // pointer is not owned.
    tuto_ = game_.world().FindObjectOfType<TutoController>();
    ASSERT_NE(tuto_, nullptr);
    game_.Step(90);
  }

  [[nodiscard]] int PlaceOf(std::int32_t id) const {
    const auto& guess = *MasterDux::State()->guessline;
    return static_cast<int>(std::find(guess.begin(), guess.end(), id) - guess.begin());
  }
  // The finger at index k belongs to pin id k + 1, so m_fingers[2] being active gives 3. A finger
  // under an inactive parent counts as off.
  [[nodiscard]] std::vector<std::int32_t> FingersOn() const {
    std::vector<std::int32_t> on;
    for (std::size_t k = 0; k < tuto_->m_fingers.size(); ++k) {
      if (tuto_->m_fingers[k]->activeInHierarchy()) on.push_back(static_cast<std::int32_t>(k) + 1);
    }
    return on;
  }
  // Counts the filled cells of all lines, so an ignored touch leaves the number unchanged.
  [[nodiscard]] std::size_t Placed() const {
    std::size_t placed = 0;
    for (const auto& line : MasterDux::State()->grid->lines()) {
      for (const auto& cell : line.cells) placed += cell.state == pinlock::CellState::empty ? 0 : 1;
    }
    return placed;
  }
  void Touch(std::int32_t id, int settle = 30) {
    game_.TouchPin(PlaceOf(id));
    game_.Step(settle);
  }

  PlayFixture game_;
  TutoController* tuto_ = nullptr;
};

// Follows the controller's own script, attempt by attempt, so it holds for whatever order the
// script gives. A pin other than the expected one is tried first and must place nothing.
TEST_F(PlayTutorial, TheFingerLeadsANewPlayerThroughLevelOneAndOtherPinsAreIgnored) {
  ASSERT_EQ(MasterDux::State()->level->number(), 1);
  const auto& script = tuto_->m_attempt;
  ASSERT_FALSE(script.empty());
  EXPECT_EQ(FingersOn(), std::vector<std::int32_t>{script[0].m_guessOrder[0]});

  const auto& offered = *MasterDux::State()->guessline;
  const auto wrong =
      *std::find_if(offered.begin(), offered.end(), [&](std::int32_t id) { return id != script[0].m_guessOrder[0]; });
  Touch(wrong);
  EXPECT_EQ(Placed(), 0u);

  for (std::size_t a = 0; a < script.size(); ++a) {
    for (const std::int32_t id : script[a].m_guessOrder) {
      // Exactly one finger, on this pin, must be showing before the touch. The long limit leaves
      // time for a line to rise between two attempts.
      ASSERT_TRUE(game_.StepUntil([&] { return FingersOn() == std::vector<std::int32_t>{id}; }, 400))
          << "the finger shows pin " << id;
      Touch(id);
    }
  }
  EXPECT_EQ(MasterDux::State()->grid->state(), GridState::find);
  EXPECT_TRUE(FingersOn().empty());
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), 2);
}

// One pin is placed first, so that the guidance has moved on and the restart has something to
// undo: the board must be empty and the first pin expected again.
TEST_F(PlayTutorial, ARestartOfLevelOneStartsTheGuidanceAgain) {
  const std::int32_t first = tuto_->m_attempt[0].m_guessOrder[0];
  Touch(first);
  MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Restart());
  game_.Step(90);
  EXPECT_EQ(Placed(), 0u);
  EXPECT_EQ(FingersOn(), std::vector<std::int32_t>{first});
  EXPECT_EQ(tuto_->ExpectedPin(), first);
}

}  // namespace
}  // namespace play_test
