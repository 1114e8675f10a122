/*
 * Plays a level under a scripted tutorial and checks which pins it lets through and when its
 * fingers and message show. A level start is dispatched and the board built together, then stepped
 * until the script has begun and the offered pins are at rest. From there Press sends a touch
 * through the normal trigger path, and the controller, reached through each trigger's m_tuto,
 * accepts or refuses it. Two indices hold the progress: m_attemptIndex for the line and
 * m_guessIndex for the pin within it.
 */
#include "board/tuto_controller.hpp"

#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "core/level_reducer.hpp"

namespace board_test {
namespace {

using pinlock::LevelReducer;
using pinlock::MasterDux;
using pinlock::PinTrigger;
using pinlock::TutoController;

// Level 1 guided by a script of two lines of four pins against the code 1 2 3 4: the first line
// 2 1 4 3 has every pin in the wrong place, the second wins.
class TutoControllerTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    AddOfferedRow();
    // The controller's object stays inactive while its script, fingers and message are set, so
    // that it wakes with them in place. The level is started after that.
    auto& object = Inactive("Tutorial");
    tuto_ = &object.AddComponent<TutoController>();
    tuto_->m_activeAtLevel = 1;
    tuto_->m_attempt = {{{2, 1, 4, 3}}, {{1, 2, 3, 4}}};
    for (int id = 1; id <= 5; ++id) {
      auto& finger = object.CreateChild("Finger " + std::to_string(id));
      finger.SetActive(false);
      tuto_->m_fingers.push_back(&finger);
    }
    message_ = &object.CreateChild("Message");
    message_->SetActive(false);
    tuto_->m_message = message_;
    object.SetActive(true);
    Step();
    Begin(LevelReducer::ActionCreator::Restart());
  }

  // A level start as the level flow makes it: the new level and its board, published together.
  void Begin(const LevelReducer::Action& start) {
    MasterDux::Dispatch(start);
    StartLevel(4, 4, {1, 2, 3, 4, 5}, {1, 2, 3, 4});
    Step(2);  // the publication, then the script's start one frame later
    StepSeconds(1.6);
  }

  [[nodiscard]] PinTrigger& TriggerOf(std::int32_t id) const {
    // Looks the trigger up by pin id, so tests do not depend on its place in the row. Throwing
    // fails the test at once where a null result would be dereferenced.
    for (PinTrigger* t : Triggers()) {
      if (t->m_id == id) return *t;
    }
    throw std::logic_error("no trigger for pin " + std::to_string(id));
  }
  void Press(std::int32_t id) {
    Touch(TriggerOf(id));
    Step();
  }
  [[nodiscard]] std::vector<int> FingersOn() const {
    std::vector<int> on;
    for (std::size_t k = 0; k < tuto_->m_fingers.size(); ++k) {
      // Fingers are reported by their number from 1, so the object at index 1 counts as finger 2,
      // the same number as the pin it points at.
      if (tuto_->m_fingers[k]->activeSelf()) on.push_back(static_cast<int>(k) + 1);
    }
    return on;
  }
  [[nodiscard]] std::size_t Placed() const {
    std::size_t placed = 0;
    for (const auto& line : Board().lines()) {
      for (const auto& cell : line.cells) placed += cell.state == pinlock::CellState::empty ? 0 : 1;
    }
    return placed;
  }
  // Frames until `done` holds, at most `limit`.
  template <class F>
  int FramesUntil(F done, int limit = 600) {
    // The condition is tested before the first step, so 0 means it already held, and the result is
    // the number of steps taken. -1 means it did not hold within the limit.
    for (int f = 0; f <= limit; ++f) {
      if (done()) return f;
      Step();
    }
    return -1;
  }

  TutoController* tuto_ = nullptr;
  engine::GameObject* message_ = nullptr;
};

TEST_F(TutoControllerTest, OnlyTheExpectedPinIsPlacedAndTheFingerMovesOnHalfASecondLater) {
  EXPECT_EQ(FingersOn(), std::vector<int>{2});
  for (PinTrigger* t : Triggers()) EXPECT_EQ(t->m_tuto, tuto_);

  // The script begins with pin 2, so neither press may place a pin, advance the script or move the
  // finger.
  Press(3);
  Press(1);
  EXPECT_EQ(Placed(), 0u) << "pins off the script place nothing";
  EXPECT_EQ(tuto_->m_guessIndex, 0);
  EXPECT_EQ(FingersOn(), std::vector<int>{2});

  Press(2);
  EXPECT_EQ(Placed(), 1u);
  EXPECT_EQ(Board().lines()[0].cells[0].id, 2);
  EXPECT_EQ(tuto_->m_guessIndex, 1);
  EXPECT_TRUE(FingersOn().empty());
  EXPECT_EQ(FramesUntil([&] { return FingersOn() == std::vector<int>{1}; }), 30) << "0.5 s after the touch frame";
}

TEST_F(TutoControllerTest, TheMessageComesOneAndAHalfSecondsAfterTheFirstLineAndLeavesWithTheWin) {
  for (const std::int32_t id : {2, 1, 4}) {
    Press(id);
    StepSeconds(0.5);
  }
  Press(3);
  EXPECT_EQ(tuto_->m_attemptIndex, 1);
  EXPECT_FALSE(message_->activeSelf());
  EXPECT_EQ(FramesUntil([&] { return message_->activeSelf(); }), 90) << "1.5 s after the fourth pin's frame";
  EXPECT_TRUE(FingersOn().empty());
  // The first finger of the second line waits 5 s from the fourth pin, for the message to be read.
  EXPECT_EQ(FramesUntil([&] { return !FingersOn().empty(); }), 300 - 90);
  EXPECT_EQ(FingersOn(), std::vector<int>{1});

  for (const std::int32_t id : {1, 2, 3}) {
    Press(id);
    StepSeconds(0.5);
    EXPECT_TRUE(message_->activeSelf());
  }
  Press(4);
  EXPECT_FALSE(message_->activeSelf()) << "off with the eighth pin";
  EXPECT_EQ(Board().state(), pinlock::GridState::find);
  // Longer than the 5 s wait after a full line, so a finger or message still scheduled after the
  // win would have shown by now.
  StepSeconds(6.0);
  EXPECT_TRUE(FingersOn().empty());
  EXPECT_FALSE(message_->activeSelf());
}

TEST_F(TutoControllerTest, OtherLevelsAreNotGuidedAndARestartOfTheLevelStartsTheScriptAgain) {
  Press(2);
  // Only 0.2 s pass, less than the finger's 0.5 s delay, so the script must accept the next pin
  // before its finger appears. The press leaves another finger pending for the restart below.
  StepSeconds(0.2);
  Press(1);
  EXPECT_EQ(tuto_->m_guessIndex, 2);

  // A restart half-way: the script and its finger start over, the pending finger is dropped.
  Begin(LevelReducer::ActionCreator::Restart());
  EXPECT_EQ(Placed(), 0u);
  EXPECT_EQ(tuto_->m_attemptIndex, 0);
  EXPECT_EQ(tuto_->m_guessIndex, 0);
  EXPECT_EQ(FingersOn(), std::vector<int>{2});
  Press(5);
  EXPECT_EQ(Placed(), 0u);

  // Skipping leads to level 2, which differs from m_activeAtLevel, so the triggers lose their
  // controller and pin 5, refused a moment ago, is placed.
  Begin(LevelReducer::ActionCreator::Skip());
  EXPECT_EQ(MasterDux::State()->level->number(), 2);
  EXPECT_TRUE(FingersOn().empty());
  for (PinTrigger* t : Triggers()) EXPECT_EQ(t->m_tuto, nullptr);
  Press(5);
  EXPECT_EQ(Placed(), 1u) << "any pin goes on an unguided level";
  StepSeconds(6.0);
  EXPECT_TRUE(FingersOn().empty());
  EXPECT_FALSE(message_->activeSelf());

  // With 1 stored as the level number, opening the next level leads back to the guided level, and
  // the script starts again from pin 2.
  LevelReducer::StoreLevelNumber(1);
  Begin(LevelReducer::ActionCreator::OpenNextLevel());
  EXPECT_EQ(FingersOn(), std::vector<int>{2});
  Press(4);
  EXPECT_EQ(Placed(), 0u);
}

TEST(TutoControllerScript, PlacementsBeyondTheScriptAreRefused) {
  // No scene is needed, as the answer follows from the script and the two indices. The script
  // holds one pin: guess index 1 lies past the end of its line, and after clear() even attempt
  // index 0 lies past the end of the script.
  TutoController tuto;
  tuto.m_attempt = {{{1}}};
  EXPECT_TRUE(tuto.IsOk(1));
  tuto.m_guessIndex = 1;
  EXPECT_FALSE(tuto.IsOk(1));
  tuto.m_attempt.clear();
  tuto.m_guessIndex = 0;
  EXPECT_FALSE(tuto.IsOk(1));
}

}  // namespace
}  // namespace board_test
