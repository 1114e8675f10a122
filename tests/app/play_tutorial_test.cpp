// The guided first level in the whole game, played through the real input path on the fixed clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/touch_input.hpp"
#include "board/tuto_controller.hpp"
#include "board/tuto_finger.hpp"
#include "core/level_reducer.hpp"
#include "debug/debug_console.hpp"
#include "debug/debug_renderer.hpp"
#include "engine/audio.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/script_targets.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/debug_console_builder.hpp"
#include "game/play_fixture.hpp"
#include "services/game_sounds.hpp"
#include "services/loading_scenes.hpp"

namespace play_test {
namespace {

using pinlock::GridState;
using pinlock::MasterDux;
using pinlock::TutoController;

// Each test starts with level one loaded and 90 further frames stepped, so the controller's
// opening animation has had time to run before anything is checked.
class PlayTutorial : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.WaitForLevel());
    tuto_ = game_.world().FindObjectOfType<TutoController>();
    ASSERT_NE(tuto_, nullptr);
    game_.Step(90);
  }

  // Pins are touched by their place in the row, not by id, so this turns one into the other: with
  // a row of 4, 2, 7, id 7 gives 2. An id that is not in the row gives the row's length, which is
  // no valid place.
  [[nodiscard]] int PlaceOf(std::int32_t id) const {
    const auto& guess = *MasterDux::State()->guessline;
    return static_cast<int>(std::find(guess.begin(), guess.end(), id) - guess.begin());
  }
  // The finger at index k belongs to pin id k + 1, so an active m_fingers[2] is reported as 3.
  // Comparing the whole list with a single id therefore also proves that no second finger is on.
  [[nodiscard]] std::vector<std::int32_t> FingersOn() const {
    std::vector<std::int32_t> on;
    for (std::size_t k = 0; k < tuto_->m_fingers.size(); ++k) {
      if (tuto_->m_fingers[k]->activeInHierarchy()) on.push_back(static_cast<std::int32_t>(k) + 1);
    }
    return on;
  }
  // Counts the filled cells over all lines of the grid, so 0 means that no touch so far has placed
  // a pin.
  [[nodiscard]] std::size_t Placed() const {
    std::size_t placed = 0;
    for (const auto& line : MasterDux::State()->grid->lines()) {
      for (const auto& cell : line.cells) placed += cell.state == pinlock::CellState::empty ? 0 : 1;
    }
    return placed;
  }
  // The place is looked up at the moment of the touch, from the current state. The frames stepped
  // afterwards let the touch take effect before the caller checks anything.
  void Touch(std::int32_t id, int settle = 30) {
    game_.TouchPin(PlaceOf(id));
    game_.Step(settle);
  }

  PlayFixture game_;
  // Borrowed from the world of game_ and never deleted here.
  TutoController* tuto_ = nullptr;
};

TEST_F(PlayTutorial, TheFingerLeadsANewPlayerThroughLevelOneAndOtherPinsAreIgnored) {
  ASSERT_EQ(MasterDux::State()->level->number(), 1);
  const auto& script = tuto_->m_attempt;
  ASSERT_FALSE(script.empty());
  EXPECT_EQ(FingersOn(), std::vector<std::int32_t>{script[0].m_guessOrder[0]});

  const auto& offered = *MasterDux::State()->guessline;
  // Any offered pin but the expected one will do. The row must hold at least one such id, because
  // the result is dereferenced without a check for the end.
  const auto wrong =
      *std::find_if(offered.begin(), offered.end(), [&](std::int32_t id) { return id != script[0].m_guessOrder[0]; });
  Touch(wrong);
  EXPECT_EQ(Placed(), 0u);

  for (std::size_t a = 0; a < script.size(); ++a) {
    for (const std::int32_t id : script[a].m_guessOrder) {
      // Waiting for exactly this finger comes before the touch, since the next finger may need
      // longer to appear than the frames Touch steps. The assertion ends the test at the first pin
      // that is not shown, rather than touching on out of step.
      ASSERT_TRUE(game_.StepUntil([&] { return FingersOn() == std::vector<std::int32_t>{id}; }, 400))
          << "the finger shows pin " << id;
      Touch(id);
    }
  }
  EXPECT_EQ(MasterDux::State()->grid->state(), GridState::find);
  EXPECT_TRUE(FingersOn().empty());
  // The win must also reach the stored progress, not just the grid: the next level to play is now
  // 2.
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), 2);
}

TEST_F(PlayTutorial, AWrongPinShakesTheFingerBrieflyWithTheRefusedSound) {
  const std::int32_t first = tuto_->m_attempt[0].m_guessOrder[0];
  const auto* rect = tuto_->m_fingers[first - 1]->GetComponent<engine::RectTransform>();
  // The rest position has to be read before the touch, as the shake is measured as a distance from
  // it.
  const float restX = rect->anchoredPosition.x;
  const auto& offered = *MasterDux::State()->guessline;
  const auto wrong = *std::find_if(offered.begin(), offered.end(), [&](std::int32_t id) { return id != first; });
  // Drops whatever was played while the level loaded, so the comparison below sees just the sounds
  // of this touch.
  engine::Audio::Recorder().Clear();
  // Touch() is not used here, because it would step 30 frames itself and the shake would be over
  // before the loop could measure it.
  game_.TouchPin(PlaceOf(wrong));
  float widest = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    game_.Step();
    // Keeps the largest distance to either side: offsets of 3, -8 and 5 leave 8.
    widest = std::max(widest, std::abs(rect->anchoredPosition.x - restX));
  }
  EXPECT_GT(widest, 6.0f) << "the shake shows";
  EXPECT_LE(widest, pinlock::TutoFinger::kShakePixels);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, restX) << "and is over within half a second";
  // Comparing the whole list proves that the sound is played once and that no other sound goes
  // with it.
  EXPECT_EQ(engine::Audio::Recorder().Played(),
            std::vector<engine::SoundId>{static_cast<engine::SoundId>(pinlock::GameSound::Refused)});
  EXPECT_EQ(Placed(), 0u);
}

TEST_F(PlayTutorial, ARestartOfLevelOneStartsTheGuidanceAgain) {
  const std::int32_t first = tuto_->m_attempt[0].m_guessOrder[0];
  // Moves the script past its first pin, so that the checks below can tell a real restart from
  // guidance that merely stayed where it was.
  Touch(first);
  MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Restart());
  game_.Step(90);
  EXPECT_EQ(Placed(), 0u);
  EXPECT_EQ(FingersOn(), std::vector<std::int32_t>{first});
  EXPECT_EQ(tuto_->ExpectedPin(), first);
}

}  // namespace
}  // namespace play_test

namespace play_test {
namespace {

// How the guided level is started again after its first start.
enum class StartAgain { Restart, ConsoleReload, NextLevel };

// Supplies the suffix of each test's name, which GoogleTest requires to be unique and made of
// letters, digits and underscores.
std::string Name(StartAgain how) {
  switch (how) {
    case StartAgain::Restart:
      return "Restart";
    case StartAgain::ConsoleReload:
      return "ConsoleReload";
    case StartAgain::NextLevel:
      return "NextLevel";
  }
  return "?";
}

// The shipped design with the guided level moved to level 2 (its row copied there), so the level
// before it can be won and left through the success panel's Next level.
pinlock::DesignData GuidedSecondLevel() {
  pinlock::DesignData design = pinlock::LoadDesignData(PlayFixture::DefaultDesign());
  // The guided row is copied before the front entry is overwritten below; taken later, it would
  // have lost its fixed code and guess.
  pinlock::LevelEntry guided = design.levels.front();
  guided.level = 2;
  pinlock::LevelEntry free = design.levels.front();
  free.fixCode.clear();
  free.fixGuess.clear();
  design.levels.front() = free;
  design.levels.at(1) = guided;  // the shipped level-2 row
  // The tutorial's own level number has to move together with the row, or the guidance and the
  // fixed code would belong to different levels.
  design.tutorial.level = 2;
  return design;
}

// The console on this device, through a settings file that allowlists it.
// The debug console over the running game scene, as a device the build allows gets it (the shipped build
// allows none, and the allowlist is compiled in).
void AddConsole(engine::World& world) {
  pinlock::SceneBuilder builder(*world.FindScene("Game"));
  const std::vector<std::string> allowed{pinlock::DebugConsole::DeviceDigest("play-test-device")};
  // A failed assertion leaves just this function, not the test that called it; the caller notices
  // a missing console when it looks for the reload button.
  ASSERT_NE(pinlock::BuildDebugConsole(builder, allowed), nullptr) << "the fixture's device is allowed";
  builder.ActivateAll();
}

class GuidedLevelStartedAgain : public ::testing::TestWithParam<StartAgain> {
 protected:
  // Looked up anew on each call, so no pointer to the controller is kept across a restart, a
  // reload or a change of level.
  [[nodiscard]] TutoController& Tuto() const { return *game_->world().FindObjectOfType<TutoController>(); }
  [[nodiscard]] std::size_t Placed() const {
    std::size_t placed = 0;
    for (const auto& line : MasterDux::State()->grid->lines()) {
      for (const auto& cell : line.cells) placed += cell.state == pinlock::CellState::empty ? 0 : 1;
    }
    return placed;
  }
  [[nodiscard]] int PlaceOf(std::int32_t id) const {
    const auto& row = *MasterDux::State()->guessline;
    return static_cast<int>(std::find(row.begin(), row.end(), id) - row.begin());
  }
  void Touch(std::int32_t id) {
    game_->TouchPin(PlaceOf(id));
    game_->Step(30);
  }
  // Waits until input is no longer paused, then steps 60 more frames for things to settle. If the
  // wait fails, the && skips those frames and the result is false; otherwise the comma expression
  // makes it true.
  bool TakesTouches() {
    return game_->StepUntil([] { return !pinlock::TouchInput::IsPaused(); }) && (game_->Step(60), true);
  }
  // The finger of the expected pin is on, drawn, and its tip over that pin where the camera shows it.
  void ExpectTheFingerOverTheExpectedPin() {
    // 0 stands for no expected pin, and is ruled out first because expected - 1 is used as an
    // index below.
    const std::int32_t expected = Tuto().ExpectedPin();
    ASSERT_NE(expected, 0);
    ASSERT_TRUE(game_->StepUntil([&] { return Tuto().m_fingers[expected - 1]->activeInHierarchy(); }, 600));
    game_->Step(2);
    const auto* rect = Tuto().m_fingers[expected - 1]->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->scale, glm::vec2(1.0f)) << "drawn, not shrunk away for want of a pin";
    const auto pin = engine::ScriptTargets::Resolve(game_->world(), "pin", std::to_string(PlaceOf(expected)), kCanvas);
    ASSERT_TRUE(pin.point.has_value());
    const auto* finger = Tuto().m_fingers[expected - 1]->GetComponent<pinlock::TutoFinger>();
    EXPECT_NEAR(rect->anchoredPosition.x, pin.point->x, 12.0f);
    const float gap = rect->anchoredPosition.y - pin.point->y;
    // The finger moves up and down as it taps, so its height is checked as a range with a slack of
    // 1 at both ends: a tip offset of 40 and a tap distance of 10 would allow gaps from 39 to 51.
    EXPECT_GE(gap, finger->m_tipOffset.y - 1.0f);
    EXPECT_LE(gap, finger->m_tipOffset.y + finger->m_tapDistance + 1.0f);
  }
  // A pin off the script places nothing; the expected one is placed.
  void ExpectOnlyTheExpectedPinPlaces() {
    const std::int32_t expected = Tuto().ExpectedPin();
    const auto& row = *MasterDux::State()->guessline;
    const std::int32_t wrong = *std::find_if(row.begin(), row.end(), [&](std::int32_t id) { return id != expected; });
    // Counted relative to the current grid, so this can be called at any point of the script that
    // still expects a pin.
    const std::size_t before = Placed();
    Touch(wrong);
    EXPECT_EQ(Placed(), before) << "pin " << wrong << " is off the script";
    Touch(expected);
    EXPECT_EQ(Placed(), before + 1);
  }

  // The flag is static and would otherwise carry over from the console case into later tests of
  // the same process.
  void TearDown() override { pinlock::DebugRenderer::SetOpenAtStart(false); }

  // Built in the test body rather than in SetUp, because the design it is given depends on the
  // parameter.
  std::unique_ptr<PlayFixture> game_;
};

TEST_P(GuidedLevelStartedAgain, GuidesFromTheFirstPinWithTheFingerOverItAndOtherPinsIgnored) {
  game_ = std::make_unique<PlayFixture>(GetParam() == StartAgain::NextLevel
                                            ? GuidedSecondLevel()
                                            : pinlock::LoadDesignData(PlayFixture::DefaultDesign()));
  ASSERT_TRUE(game_->WaitForLevel());
  if (GetParam() == StartAgain::ConsoleReload) {
    pinlock::DebugRenderer::SetOpenAtStart(true);
    AddConsole(game_->world());
    game_->Step();
  }
  ASSERT_TRUE(TakesTouches());
  const std::int32_t guided = Tuto().m_activeAtLevel;
  if (GetParam() == StartAgain::NextLevel) {
    // Level 1 is free: win it and leave through the success panel.
    ASSERT_EQ(MasterDux::State()->level->number(), 1);
    EXPECT_EQ(Tuto().ExpectedPin(), 0);
    const auto& code = *MasterDux::State()->code;
    // The ids are copied first, so the loop does not walk a container that belongs to the state
    // its own touches change.
    for (std::int32_t id : std::vector<std::int32_t>(code.begin(), code.end())) Touch(id);
    ASSERT_EQ(MasterDux::State()->grid->state(), GridState::find);
    // The button resolves to a point only once it can be found on the canvas, so this waits for
    // the success panel before the touch is pushed at that point.
    ASSERT_TRUE(game_->StepUntil(
        [&] { return engine::ScriptTargets::Resolve(game_->world(), "button", "next", kCanvas).point.has_value(); }));
    game_->world().input().PushTouchStart(
        {*engine::ScriptTargets::Resolve(game_->world(), "button", "next", kCanvas).point, 0});
  } else {
    // Mid-script: one pin of the first line placed, then the level starts again.
    ExpectOnlyTheExpectedPinPlaces();
    if (GetParam() == StartAgain::Restart) {
      MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Restart());
    } else {
      engine::GameObject* reload = nullptr;
      for (const auto& object : game_->world().FindScene("Game")->objects()) {
        if (object->name() == "LVL RELOAD") reload = object.get();
      }
      ASSERT_NE(reload, nullptr) << "the console is on this device";
      reload->GetComponent<engine::Button>()->Click();
    }
  }
  ASSERT_TRUE(TakesTouches());
  ASSERT_EQ(MasterDux::State()->level->number(), guided);
  EXPECT_EQ(Placed(), 0u);
  EXPECT_EQ(Tuto().ExpectedPin(), Tuto().m_attempt[0].m_guessOrder[0]);
  ExpectTheFingerOverTheExpectedPin();
  ExpectOnlyTheExpectedPinPlaces();
  // The second check comes after a pin has been placed, so it shows that the finger moves on to
  // the following pin and does not just return to the first.
  ExpectTheFingerOverTheExpectedPin();
}

INSTANTIATE_TEST_SUITE_P(EveryWay, GuidedLevelStartedAgain,
                         testing::Values(StartAgain::Restart, StartAgain::ConsoleReload, StartAgain::NextLevel),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace play_test
