/*
 * Checks how a level starts, ends and starts again by dispatching actions straight to the stores,
 * without touches or a full game. Open builds a small world with the stores, analytics, a pin
 * pool, the controller and the level generator, and steps it once. The tests then place pins or
 * change level, step frames, and read the board, the open panel, the stored level number and the
 * progression lines sent to analytics. Frame counts matter throughout: a dispatch changes the
 * state at once, while the panels follow in later steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/analytics_sdk.hpp"
#include "analytics/nb_analytics.hpp"
#include "board/pin.hpp"
#include "board/pin_pool.hpp"
#include "core/level_generator.hpp"
#include "core/level_reducer.hpp"
#include "core/level_row.hpp"
#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "game/mastermind_controller.hpp"
#include "game/mastermind_level.hpp"
#include "support/store_scene.hpp"
#include "ui/ui_dux.hpp"

namespace {

using pinlock::GridState;
using pinlock::MasterDux;
using pinlock::Panel;
using pinlock::PinPlaceReducer;
using testing_support::LevelRow;

// Both the number of pin makers in the pool and the number of kinds given to the expected puzzle.
// Ids run from 1 to 8, so 9 can serve as a pin that is in no code.
constexpr std::int32_t kKinds = 8;

// The level generator and controller over the stores, the pin pool and analytics, with the save in a
// fresh data folder. The scene is built inactive and switched on, as the loader does.
class LevelFlowTest : public testing_support::StoreSceneTest {
 protected:
  LevelFlowTest() : StoreSceneTest("level-flow-test") {}

  void SetUp() override {
    // Made once per test and shared by each world that Open builds, so the progression lines
    // collect across reopenings.
    sdk_ = std::make_shared<pinlock::AnalyticsSdk>(player.dataFolder() / "analytics.jsonl");
    calls_ = sdk_->Calls().Subscribe([this](const std::string& line) {
      if (line.find("\"progression\"") != std::string::npos) progression_.push_back(line);
    });
  }
  void AddStores(engine::GameObject& root) override {
    root.AddComponent<pinlock::MasterDux>();
    root.AddComponent<pinlock::UIDux>();
  }

  // May be called more than once in a test. The old world is destroyed before the new one is made;
  // assigning directly would build the second while the first still lived.
  void Open(std::int32_t storedLevel = 1) {
    world.reset();
    world = std::make_unique<engine::World>();
    scene = &world->CreateScene("Game");
    auto& root = scene->CreateObject("Game");
    // Kept inactive until the components below have their fields, so that none starts with an
    // empty pool or without level rows.
    root.SetActive(false);
    PutStores(root);
    auto& analytics = root.AddComponent<pinlock::NbAnalytics>();
    analytics.enabledDebug = false;
    analytics.sdk = sdk_;
    auto& pool = root.AddComponent<pinlock::PinPool>();
    pool_ = &pool;
    for (std::int32_t id = 1; id <= kKinds; ++id) {
      // The id is captured by value, because the loop variable is gone by the time the pool calls
      // the maker.
      pool.m_pin.push_back([id](engine::Scene& scene) -> engine::GameObject& {
        auto& o = scene.CreateObject("Pin");
        o.AddComponent<pinlock::Pin>().m_id = id;
        return o;
      });
    }
    pool.m_copy = 3;
    controller_ = &root.AddComponent<pinlock::MastermindController>();
    level_ = &root.AddComponent<pinlock::MastermindLevel>();
    // Two rows, for levels from 1 and from 5. The first has ranges of a single value, so its
    // boards have a fixed size of 3 cells and 4 lines, which later checks rely on.
    level_->m_entries = {{LevelRow(1, {3, 3}, {4, 4}, {3, 3}, 0)}, {LevelRow(5, {4, 5}, {6, 8}, {4, 6}, 2)}};
    level_->m_mastermindController = controller_;
    root.SetActive(true);
    // Written once the world is switched on and before its first step. Level 1 is left unwritten,
    // as in a fresh save.
    if (storedLevel != 1) pinlock::LevelReducer::DALevelNumber().Set(storedLevel);  // also numbers out of range
    Step();
  }

  [[nodiscard]] std::int64_t Frame() const { return world->time().frameCount; }
  [[nodiscard]] Panel::Type OpenPanel() const { return pinlock::UIDux::State()->panel->type(); }
  [[nodiscard]] const pinlock::Grid& Board() const { return *MasterDux::State()->grid; }

  // Places the whole code by dispatch with no frame between the pins, so the caller must step once
  // before the win is published.
  void Win() {
    for (const auto id : *MasterDux::State()->code) MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place(id));
  }

  // The world owns these three components, so the pointers hold only until the next Open.
  pinlock::MastermindController* controller_ = nullptr;
  pinlock::MastermindLevel* level_ = nullptr;
  pinlock::PinPool* pool_ = nullptr;
  std::shared_ptr<pinlock::AnalyticsSdk> sdk_;
  std::vector<std::string> progression_;

 private:
  // Keeps the analytics callback connected. Declared last, it is destroyed first, before the list
  // that the callback writes to.
  engine::Subscription calls_;
};

TEST_F(LevelFlowTest, TheStoredLevelIsGeneratedAtOnceAndPublishedTogether) {
  Open();
  const auto state = MasterDux::State();
  // A fresh generator given the same row, level number and kinds must arrive at the same puzzle,
  // so the expected board need not be written out.
  engine::Random replay;
  const auto expected = pinlock::GeneratePuzzle(level_->m_entries[0].entry, 1, kKinds, replay);
  EXPECT_EQ(state->grid->version(), 1);
  EXPECT_EQ(state->grid->lines().size(), static_cast<std::size_t>(expected.lines));
  EXPECT_EQ(state->grid->lines()[0].cells.size(), static_cast<std::size_t>(expected.cells));
  EXPECT_EQ(*state->guessline, expected.guess);
  EXPECT_EQ(*state->code, expected.code);
  // Exactly one line, the start with status 1: opening a level must not be reported twice.
  ASSERT_EQ(progression_.size(), 1u);
  EXPECT_NE(progression_[0].find("\"status\":1"), std::string::npos) << progression_[0];
  EXPECT_NE(progression_[0].find("level-1"), std::string::npos) << progression_[0];
}

TEST_F(LevelFlowTest, AWinStoresTheNextLevelAtOnceAndOpensTheSuccessPanel1_4SecondsLater) {
  Open();
  Win();
  Step();  // the winning board is published
  // The delay is counted from the frame that publishes the win, not from the dispatch of the last
  // pin.
  const std::int64_t published = Frame();
  ASSERT_EQ(Board().state(), GridState::find);
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), 2);
  EXPECT_EQ(MasterDux::State()->level->number(), 1) << "the level shown stays the one just won";
  while (OpenPanel() != Panel::Type::success && Frame() - published < 200) Step();
  // 1.4 × 60 = 84 frames. The limit of 200 in the loop above only ends the wait if the panel never
  // opens.
  EXPECT_EQ(Frame() - published, 84) << "1.4 s on the 60 Hz clock";
  ASSERT_EQ(progression_.size(), 2u);
  EXPECT_NE(progression_[1].find("\"status\":2"), std::string::npos) << progression_[1];
  EXPECT_NE(progression_[1].find("level-1"), std::string::npos) << progression_[1];
  // LastCompletedLine counts from 0, so a win on the first line is reported as 1. The closing
  // brace in the text also requires this to be the last field.
  const std::string lines = "\"lines\":" + std::to_string(Board().LastCompletedLine() + 1) + "}";
  EXPECT_TRUE(progression_[1].ends_with(lines)) << progression_[1];
}

TEST_F(LevelFlowTest, ALossOpensTheFailPanelInThePublicationFrameAndStoresNothing) {
  Open();
  const std::int32_t wrong = kKinds + 1;  // in no code: every line scores ko
  // The state is tested between the dispatch and the step, so the loop leaves with the loss
  // decided but not yet published. That is why the HUD is still open right after it and the fail
  // panel needs one more step.
  for (;;) {
    MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place(wrong));
    if (Board().state() != GridState::inProgress) break;
    Step();
  }
  EXPECT_EQ(OpenPanel(), Panel::Type::hud);
  Step();
  EXPECT_EQ(Board().state(), GridState::notFind);
  EXPECT_EQ(OpenPanel(), Panel::Type::fail);
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), 1);
  ASSERT_EQ(progression_.size(), 2u);
  EXPECT_NE(progression_[1].find("\"status\":3"), std::string::npos) << progression_[1];
  const std::string lines = "\"lines\":" + std::to_string(Board().lines().size()) + "}";
  EXPECT_TRUE(progression_[1].ends_with(lines)) << "every line of the board was used: " << progression_[1];
}

TEST_F(LevelFlowTest, RestartingBuildsExactlyTheSamePuzzleOnANewBoard) {
  Open();
  // A copy, so that the first board can still be compared after the dispatches below have changed
  // the state.
  const auto first = MasterDux::State()->Clone();
  // Without a pin on the old board, the check for an empty first cell at the end would prove
  // nothing.
  MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place((*first->guessline)[0]));
  MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Restart());
  Step(2);
  const auto again = MasterDux::State();
  EXPECT_EQ(again->grid->version(), first->grid->version() + 1);
  EXPECT_EQ(*again->guessline, *first->guessline);
  EXPECT_EQ(*again->code, *first->code);
  EXPECT_EQ(again->grid->lines()[0].cells[0].state, pinlock::CellState::empty);
}

TEST_F(LevelFlowTest, AStoredLevelNumberBelowOneOpensLevelOne) {
  for (std::int32_t stored : {0, -1}) {
    Open(stored);
    // Open writes the odd number only after switching the world on, so the level is opened once
    // more to make the stored value count.
    MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::OpenNextLevel());
    Step(2);
    EXPECT_EQ(MasterDux::State()->level->number(), 1) << "level " << stored;
    // 3 cells and 4 lines are the fixed size of the first row, so this also shows which row was
    // chosen.
    EXPECT_EQ(Board().lines()[0].cells.size(), 3u) << "level " << stored;
    EXPECT_EQ(Board().lines().size(), 4u) << "level " << stored;
  }
}

TEST_F(LevelFlowTest, EveryPinOfThePreviousBoardIsHiddenWhenALevelStarts) {
  Open();
  // Pins on the board stay on until the next level start.
  for (std::int32_t id = 1; id <= kKinds; ++id) pinlock::PinPool::GetPin(id)->gameObject().SetActive(true);
  MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Restart());
  Step(2);
  // Makes sure the restart really took place before the pins are looked at.
  ASSERT_EQ(MasterDux::State()->level->version(), 1);
  // Goes through every copy the pool holds, not only the eight switched on above. The object's own
  // flag is read, since a hidden parent would also make a pin look inactive.
  for (const auto& [kind, data] : pool_->m_poolData) {
    for (const pinlock::Pin* pin : data->list) EXPECT_FALSE(pin->gameObject().activeSelf()) << "kind " << kind;
  }
}

TEST_F(LevelFlowTest, ALevelStartedDuringTheSuccessDelayGetsNoSuccessPanel) {
  Open();
  Win();
  Step();
  // 30 frames fall well inside the 84 of the success delay. The 120 after the skip run past its
  // end, so a panel still pending would have opened by then.
  Step(30);
  MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Skip());
  Step(120);
  EXPECT_EQ(OpenPanel(), Panel::Type::hud);
  // The win had already stored level 2, and skipping opens that level rather than going on to 3.
  EXPECT_EQ(MasterDux::State()->level->number(), 2);
}

}  // namespace
