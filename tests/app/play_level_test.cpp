// A level played through the real input path (touch -> camera ray -> trigger -> store -> views) on the
// fixed clock, in this process, as the executable would run it headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/test_ad_overlay.hpp"
#include "board/grid_size.hpp"
#include "board/pin_trigger.hpp"
#include "board/touch_input.hpp"
#include "core/level_reducer.hpp"
#include "engine/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "game/play_fixture.hpp"
#include "persistence/sqldb.hpp"
#include "support/log_capture.hpp"
#include "ui/panels/unsaved_notice_renderer.hpp"
#include "ui/ui_dux.hpp"

namespace play_test {
namespace {

using pinlock::GridState;
using pinlock::MasterDux;
using pinlock::Panel;

// Sorting by m_order makes the index in the result the place in the offered row. Destroyed objects
// can still hang in the scene, so they are dropped before the sort; the count after a restart
// relies on that. The pointers are not owned, so collect them again once a level has been rebuilt.
std::vector<pinlock::PinTrigger*> Triggers(engine::World& world) {
  std::vector<pinlock::PinTrigger*> out;
  for (engine::Scene* scene : world.Scenes()) {
    for (engine::GameObject* root : scene->RootObjects()) root->GetComponentsInChildren(out);
  }
  std::erase_if(out, [](auto* t) { return t->gameObject().IsDestroyed(); });
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->m_order < b->m_order; });
  return out;
}

// The notice that the run is not being saved, as the player sees it: "" while it is off screen.
std::string UnsavedNotice(engine::World& world) {
  // The first root that holds a notice decides the answer. Text at an effective alpha of 0.5 or
  // less counts as off screen, so a notice that has faded out reads the same as none.
  for (engine::Scene* scene : world.Scenes()) {
    for (engine::GameObject* root : scene->RootObjects()) {
      std::vector<pinlock::UnsavedNoticeRenderer*> notices;
      root->GetComponentsInChildren(notices);
      if (notices.empty()) continue;
      const auto* text = notices.front()->gameObject().GetComponentInChildren<engine::Text>();
      return text != nullptr && engine::EffectiveAlpha(text->gameObject()) > 0.5f ? text->text : "";
    }
  }
  return "";
}

// Turns a pin id into the place TouchPin expects. An id that is not in the row gives the row's
// size, so callers pass only ids from the code.
int OfferedPlaceOf(std::int32_t id) {
  const auto& guess = *MasterDux::State()->guessline;
  return static_cast<int>(std::find(guess.begin(), guess.end(), id) - guess.begin());
}

class PlayLevel : public ::testing::Test {
 protected:
  // The subscription is made once a level exists and before any pin is touched, so no finished
  // board can be missed. The check for a negative endFrame_ keeps the first such frame when later
  // states are published with the same finished board.
  void SetUp() override {
    ASSERT_TRUE(game_.WaitForLevel());
    published_ = MasterDux::Subject().Subscribe([this](const auto& state) {
      if (state->grid->state() != GridState::inProgress && endFrame_ < 0) endFrame_ = game_.Frame();
    });
    game_.Step(90);  // the offered pins pop up and settle
  }

  [[nodiscard]] Panel::Type OpenPanel() const { return pinlock::UIDux::State()->panel->type(); }

  // These runs play level 1 with pins of their own choosing; the guided level has its own runs.
  PlayFixture game_{PlayFixture::WithoutTutorial()};
  std::int64_t endFrame_ = -1;  // the frame the finished board was published on
  // Declared last and so destroyed first, before the game and the frame number that its callback
  // uses.
  engine::Subscription published_;
};

// Each pin gets 18 frames, or 0.3 s: one in which the touch is taken and 17 more. The frame is
// noted right after that first step so that it can be compared with the frame the board was
// published on.
TEST_F(PlayLevel, WinningLevelOneStoresLevelTwoAndOpensTheSuccessPanel84FramesLater) {
  const pinlock::PinList code = *MasterDux::State()->code;
  std::int64_t lastTouch = -1;
  for (const auto id : code) {
    game_.TouchPin(OfferedPlaceOf(id));
    game_.Step();
    lastTouch = game_.Frame();
    game_.Step(17);
  }
  ASSERT_EQ(MasterDux::State()->grid->state(), GridState::find);
  EXPECT_EQ(endFrame_, lastTouch) << "the touch, the placement and its publication share one frame";
  // The next level is stored with the win itself, before the success panel has opened.
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), 2);

  ASSERT_TRUE(game_.StepUntil([this] { return OpenPanel() == Panel::Type::success; }, 200));
  EXPECT_EQ(game_.Frame(), endFrame_ + 84) << "the success panel is dispatched 1.4 s after the winning board";

  // The winning pins stand in line 0's cells; no further line came up.
  for (std::size_t cell = 0; cell < code.size(); ++cell) {
    EXPECT_EQ(MasterDux::State()->grid->lines()[0].cells[cell].id, code[cell]);
  }
  EXPECT_FALSE(pinlock::TouchInput::IsPaused());
}

// Follows a win, the next button and a skip while the database refuses every write. The level
// number has to advance all the same, and the refusals together may produce one notice and one
// logged error.
TEST_F(PlayLevel, AWinOnASaveThatRefusesWritesGoesOnToTheNextLevelAndSaysSoOnce) {
  testing_support::LogCapture log;
  // SQLite then rejects changes on this connection while reads go on working. It is set after the
  // level has loaded, so the first refused write comes during play.
  pinlock::SQLDB::manager().Execute("PRAGMA query_only = 1");  // as a read-only file or a full disk would
  EXPECT_EQ(UnsavedNotice(game_.world()), "");
  for (const auto id : *MasterDux::State()->code) {
    game_.TouchPin(OfferedPlaceOf(id));
    game_.Step(18);
  }
  ASSERT_EQ(MasterDux::State()->grid->state(), GridState::find);
  game_.Step(30);
  EXPECT_EQ(UnsavedNotice(game_.world()), "Progress cannot be saved on this device right now. You can keep playing.");
  ASSERT_TRUE(game_.StepUntil([this] { return OpenPanel() == Panel::Type::success; }, 200));
  engine::ScriptTargets::Resolved next;
  ASSERT_TRUE(game_.StepUntil(
      [&] {
        next = engine::ScriptTargets::Resolve(game_.world(), "button", "next", play_test::kCanvas);
        // The point stays empty until the button can be pressed, so this polls once a frame and
        // keeps the last result for the touch below.
        return next.point.has_value();
      },
      300));
  game_.world().input().PushTouchStart({*next.point, 0});
  game_.Step(2);
  EXPECT_EQ(MasterDux::State()->level->number(), 2);
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), 2);
  MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Skip());
  game_.Step(2);
  EXPECT_EQ(MasterDux::State()->level->number(), 3) << "skip goes on as well";
  // Ten seconds at 60 frames a second, long enough to see both that the notice leaves and that the
  // skip's own refused write does not bring it back.
  game_.Step(600);
  EXPECT_EQ(UnsavedNotice(game_.world()), "") << "the notice goes after a few seconds and does not return";
  EXPECT_EQ(log.Count(engine::Severity::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "a write failed"));
}

TEST_F(PlayLevel, ATapDuringTheWinsCelebrationOpensTheSuccessPanelAtOnce) {
  const pinlock::PinList code = *MasterDux::State()->code;
  for (const auto id : code) {
    game_.TouchPin(OfferedPlaceOf(id));
    game_.Step(18);
  }
  ASSERT_EQ(MasterDux::State()->grid->state(), GridState::find);
  EXPECT_NE(OpenPanel(), Panel::Type::success);
  // By now 17 frames have passed since the winning board, so the panel seen after the next two
  // steps is 19 frames after it, far short of 84.
  game_.world().input().PushTouchStart({{360.0f, 700.0f}, 0});
  game_.Step(2);
  EXPECT_EQ(OpenPanel(), Panel::Type::success) << "well before the 1.4 s";
  EXPECT_LT(game_.Frame(), endFrame_ + 84);
  // Goes on to 139 frames after the win, past the moment the panel would have opened by itself, to
  // see that the delayed opening does not disturb it.
  game_.Step(120);
  EXPECT_EQ(OpenPanel(), Panel::Type::success) << "and opened once";
}

TEST_F(PlayLevel, LosingLevelOneOpensTheFailPanelOnThePublicationFrame) {
  const pinlock::PinList code = *MasterDux::State()->code;
  const pinlock::PinList guess = *MasterDux::State()->guessline;
  // A pin other than the code's first: no line can ever be all right.
  const int k = guess[0] != code[0] ? 0 : 1;
  // The index k means the same place here as in the offered row, because the triggers come back
  // sorted by that order.
  auto triggers = Triggers(game_.world());
  std::int64_t ignoredWhileRising = 0;
  // The frame limit, 50 s of play, makes a board that never finishes fail the check below instead
  // of hanging the test.
  for (int f = 0; f < 3000 && MasterDux::State()->grid->state() == GridState::inProgress; ++f) {
    if (!triggers[static_cast<std::size_t>(k)]->m_isPause) {
      const auto before = MasterDux::State()->grid;
      // Read before the step, because the pause may end during it, and the touch has to be judged
      // by the state it was made in.
      const bool rising = pinlock::TouchInput::IsPaused();
      game_.TouchPin(k);
      game_.Step();
      if (rising) {
        ignoredWhileRising += MasterDux::State()->grid == before ? 1 : 0;
        EXPECT_EQ(MasterDux::State()->grid, before) << "a touch while a line rises places nothing";
      }
    } else {
      game_.Step();
    }
  }
  ASSERT_EQ(MasterDux::State()->grid->state(), GridState::notFind);
  // The last pin may have been a tap that waited its turn, placed after this frame's publication.
  ASSERT_TRUE(game_.StepUntil([this] { return endFrame_ >= 0; }, 2));
  // Without this the check inside the loop could pass unused, if no touch ever fell while a line
  // was rising.
  EXPECT_GT(ignoredWhileRising, 0);
  EXPECT_EQ(OpenPanel(), Panel::Type::fail);
  EXPECT_EQ(game_.Frame(), endFrame_) << "the fail panel opens in the frame the lost board is published";
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), 1);

  // Under its words the panel shows the code that was hidden, pin by pin as the board draws them.
  game_.Step(30);
  const engine::GameObject* row = nullptr;
  for (const auto& object : game_.world().FindScene("Game")->objects()) {
    if (object->name() == "HiddenCode") row = object.get();
  }
  ASSERT_NE(row, nullptr);
  std::vector<engine::Color> shown;
  // Inactive slots are skipped, so the row may hold more slots than the code has pins. Comparing
  // whole vectors afterwards checks the number and the order of the pins along with their colours.
  for (const engine::Transform* slot : row->transform().children()) {
    if (!slot->gameObject().activeSelf()) continue;
    const auto* pin = slot->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_NE(pin, nullptr);
    shown.push_back(pin->material->color());
  }
  std::vector<engine::Color> expected;
  // Pin ids count from 1 and the design's list from 0, so id 3 takes its colour from entry 2. An
  // id outside the list makes at() throw.
  for (const std::int32_t id : code) expected.push_back(game_.design().pins.at(static_cast<std::size_t>(id - 1)).color);
  EXPECT_EQ(shown, expected);

  // The restart button's action builds the very same level again.
  const pinlock::PinList before = *MasterDux::State()->code;
  MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Restart());
  game_.Step(2);
  EXPECT_EQ(*MasterDux::State()->code, before);
  EXPECT_EQ(MasterDux::State()->grid->state(), GridState::inProgress);
  // The triggers are collected afresh, and the size shows that the restart left one live set and
  // not the old one beside it.
  EXPECT_EQ(Triggers(game_.world()).size(), guess.size());
}

// The overlay may exist with nothing on it, so its network is asked as well whether an ad is up.
bool ShowingAd(const engine::World& world) {
  const auto* overlay = world.FindObjectOfType<pinlock::TestAdOverlay>();
  return overlay != nullptr && overlay->network().showing().has_value();
}

// Line n of the recording is level n, so the file is read in step with play. Each round wins a
// level by its own code and then presses its way to the next, which makes a wrong button or an ad
// left open show up as a wrong level number in the following round.
TEST_F(PlayLevel, SeveralLevelsInARowAreTheRecordedPuzzles) {
  std::ifstream recorded(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "levels-1-200.jsonl");
  std::string line;
  for (std::int32_t number = 1; number <= 6; ++number) {
    ASSERT_TRUE(std::getline(recorded, line));
    const auto puzzle = nlohmann::json::parse(line);
    const auto state = MasterDux::State();
    ASSERT_EQ(state->level->number(), number);
    EXPECT_EQ(*state->guessline, puzzle["guess"].get<pinlock::PinList>()) << "level " << number;
    EXPECT_EQ(state->grid->lines().size(), puzzle["lines"].get<std::size_t>()) << "level " << number;
    // A copy, since the store moves on to other states while the pins are being touched.
    const pinlock::PinList code = *state->code;
    EXPECT_EQ(code, puzzle["code"].get<pinlock::PinList>()) << "level " << number;
    for (const auto id : code) {
      game_.TouchPin(OfferedPlaceOf(id));
      game_.Step(18);
    }
    ASSERT_EQ(MasterDux::State()->grid->state(), GridState::find) << "level " << number;
    ASSERT_TRUE(game_.StepUntil([this] { return OpenPanel() == Panel::Type::success; }, 200));
    // The success panel's next-level button, pressed once it can be; when a gift is due (the third
    // win), its claim button instead, and then the gift panel's continue button.
    for (const char* button :
         number == 3 ? std::vector<const char*>{"claimGift", "giftContinue"} : std::vector<const char*>{"next"}) {
      engine::ScriptTargets::Resolved next;
      ASSERT_TRUE(game_.StepUntil(
          [&] {
            next = engine::ScriptTargets::Resolve(game_.world(), "button", button, play_test::kCanvas);
            return next.point.has_value();
          },
          300))
          << next.error;
      game_.world().input().PushTouchStart({*next.point, 0});
      // Gives the press 1.5 s to take effect, so that the ad, the gift panel or the next level is
      // there before the test looks for it.
      game_.Step(90);
      // Enough play has passed for an interstitial in front of next level: watched and closed.
      if (ShowingAd(game_.world())) {
        engine::ScriptTargets::Resolved close;
        // Waits up to 10 s, twice as long as for the other buttons, since the close button need
        // not be there when the ad opens.
        ASSERT_TRUE(game_.StepUntil(
            [&] {
              close = engine::ScriptTargets::Resolve(game_.world(), "button", "adClose", play_test::kCanvas);
              return close.point.has_value();
            },
            600))
            << close.error;
        game_.world().input().PushTouchStart({*close.point, 0});
        game_.Step(90);
      }
    }
  }
}

TEST(PlayStart, ASaveThatCannotBeOpenedRunsInMemoryAndTellsThePlayerAtStart) {
  // Created before the game so that it also catches errors logged while the game starts up.
  testing_support::LogCapture log;
  PlayFixture game;
  // Has to come before the first step towards a level, since the save must not have been opened
  // yet. SQLite cannot open a folder as a database file.
  std::filesystem::create_directories(game.dataFolder() / "save.db");  // a folder where the file should be
  ASSERT_TRUE(game.WaitForLevel());
  game.Step(30);
  EXPECT_NE(UnsavedNotice(game.world()), "");
  EXPECT_EQ(MasterDux::State()->level->number(), 1);
  EXPECT_EQ(log.Count(engine::Severity::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "cannot open the save"));
}

// The steps add up: 1, then 13 more to frame 14, then one to frame 15, which is 0.25 s at 60
// frames a second. The limit of 30 frames at the end is the half second, counted from the start
// and not from the load.
TEST(PlayStart, TheLoadingScreenComesFirstAndLevelOneFollowsWithinHalfASecond) {
  PlayFixture game;
  game.Step();
  EXPECT_NE(game.world().FindScene("Loading"), nullptr);
  EXPECT_EQ(game.world().FindScene("Game"), nullptr);
  game.Step(13);
  EXPECT_EQ(game.world().FindScene("Game"), nullptr) << "frame 14: nothing loads in the first quarter second";
  game.Step();
  EXPECT_NE(game.world().FindScene("Game"), nullptr) << "frame 15, 0.25 s: the load starts";
  ASSERT_TRUE(game.WaitForLevel());
  EXPECT_LE(game.Frame(), 30);
  EXPECT_EQ(MasterDux::State()->level->number(), 1);
}

}  // namespace
}  // namespace play_test
