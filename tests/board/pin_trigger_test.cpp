/*
 * Plays simulated touches on a row of five offered pins and checks, frame by frame, which pins
 * land where and when. The fixture starts a level and keeps its triggers in triggers_; a test
 * calls Touch, lets a Step handle it, then reads the board's lines, the tap queue, the recorded
 * sounds or a pin's position. A placement puts another pin on the trigger at once, so tests that
 * follow a pin take its pointer before the touch. Frame counts in the expectations are at 60
 * frames a second.
 */
#include "board/pin_trigger.hpp"

#include <gtest/gtest.h>

#include "board/tap_queue.hpp"
#include "board_fixture.hpp"
#include "engine/audio.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "services/game_sounds.hpp"
#include "support/log_capture.hpp"

namespace board_test {
namespace {

using pinlock::CellState;
using pinlock::GridSize;
using pinlock::GridState;
using pinlock::Pin;
using pinlock::PinTrigger;

float Distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

// A board of 4 lines of 4 cells with five offered pins, built and published.
class PinTriggerTest : public BoardTest {
 protected:
  // The triggers are collected only after the level has been started and stepped. The size check
  // is fatal, so no test body runs with fewer than the five triggers it indexes by number.
  void SetUp() override {
    BoardTest::SetUp();
    AddOfferedRow();
    StartLevel(4, 4, {1, 2, 3, 4, 5}, {1, 2, 3, 4});
    Step();
    triggers_ = Triggers();
    ASSERT_EQ(triggers_.size(), 5u);
  }

  // Until every offered pin sits on its trigger.
  void WaitForRow() { StepSeconds(1.6); }

  [[nodiscard]] std::int64_t Frame() const { return world->time().frameCount; }
  // Counts over every line, not just the current one, so a pin that strays into another line still
  // shows up in the total.
  [[nodiscard]] std::size_t Placed() const {
    std::size_t placed = 0;
    for (const auto& line : Board().lines()) {
      for (const auto& cell : line.cells) placed += cell.state == CellState::empty ? 0 : 1;
    }
    return placed;
  }

  // Borrowed pointers into the current level. A test that calls StartLevel again has to fetch them
  // again with Triggers().
  std::vector<PinTrigger*> triggers_;
};

TEST_F(PinTriggerTest, TheOfferedPinsPopUpFromLeftToRightATenthOfASecondApart) {
  const std::int64_t built = Frame();
  std::vector<std::int64_t> shown(5, -1);
  for (int f = 0; f < 40; ++f) {
    // The check runs before the Step, so a pin active in the very frame the row was built counts
    // as 0. Pin k is due at frame 6k, the last at 24, and 40 frames leave room to see one that
    // comes late; one that never shows stays at -1.
    for (std::size_t k = 0; k < 5; ++k) {
      if (shown[k] < 0 && triggers_[k]->m_pinCurrent->gameObject().activeSelf()) shown[k] = Frame() - built;
    }
    Step();
  }
  EXPECT_EQ(shown, (std::vector<std::int64_t>{0, 6, 12, 18, 24}));

  // Each pin rises from one unit below its trigger and settles on it after its one-second hop.
  WaitForRow();
  // The fifth pin shows after 0.4 s and hops for 1 s, so the whole row is at rest after 1.4 s; the
  // 1.6 s of WaitForRow leave a margin.
  for (PinTrigger* t : triggers_)
    EXPECT_LT(Distance(t->m_pinCurrent->transform().position(), t->transform().position()), 1e-4f);
}

TEST_F(PinTriggerTest, ATouchedPinHopsInTwoHalfSecondLegsToTheFirstFreeCell) {
  WaitForRow();
  PinTrigger& trigger = *triggers_[2];
  Pin* pin = trigger.m_pinCurrent;
  const glm::vec3 from = trigger.transform().position();
  const glm::vec3 cell = GridSize::GetWorldPos(0, 0, true);
  Touch(trigger);
  Step();
  EXPECT_EQ(Board().lines()[0].cells[0].id, 3) << "the placement reaches the store at once";
  EXPECT_EQ(Board().lines()[0].cells[0].state, CellState::placed);
  EXPECT_NE(trigger.m_pinCurrent, pin) << "the next pin of the kind waits on the trigger";
  EXPECT_EQ(haptics_->Effects().size(), 1u);

  Step(29);  // with the touch frame, half a second of hop
  // The first leg ends midway between trigger and cell, raised by two units: with heights 0 and 4
  // the apex would be at 4.
  const glm::vec3 apex = (from + cell) * 0.5f + glm::vec3(0.0f, 2.0f, 0.0f);
  EXPECT_LT(Distance(pin->transform().position(), apex), 1e-3f);
  StepSeconds(0.5);
  EXPECT_LT(Distance(pin->transform().position(), cell), 1e-3f);
}

TEST_F(PinTriggerTest, TapsFasterThanATriggersPauseWaitTheirTurnAndAllLandInOrder) {
  WaitForRow();
  const std::int64_t start = Frame();
  std::vector<std::int64_t> placedAt;
  // Records the frame at which each cell of the first line was filled. Two cells filled in one
  // frame give two equal entries, which is why this is a loop and not a single push.
  auto note = [&] {
    std::size_t inFirstLine = 0;
    for (const auto& cell : Board().lines()[0].cells) inFirstLine += cell.state == CellState::empty ? 0 : 1;
    while (placedAt.size() < inFirstLine) placedAt.push_back(Frame() - start);
  };
  // A tap every 6 frames against a pause of 12. The taps are handled at frames 1, 7, 13 and 19:
  // the first lands at 1, the second waits until 13, the third until 25. The tap on pin 4 queues
  // behind the third, so it lands at 25 as well although its own trigger is free.
  for (const std::size_t k : {0u, 0u, 0u, 3u}) {
    Touch(*triggers_[k]);
    Step();
    note();
    for (int f = 0; f < 5; ++f) {
      Step();
      note();
    }
  }
  const pinlock::TapQueue& queue = *pinlock::TapQueue::Instance();
  ASSERT_EQ(queue.size(), 2u) << "the third tap on pin 1 and the tap on pin 4 wait";
  // Cells 0 and 1 are filled by now, so waiting tap k has its ghost in cell 2 + k.
  for (std::size_t k = 0; k < queue.size(); ++k) {
    const Pin* ghost = queue.Ghost(k);
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->isGhost() && ghost->gameObject().activeSelf()) << "shown dimmed at once";
    EXPECT_LT(Distance(ghost->transform().position(), GridSize::GetWorldPos(0, static_cast<std::int32_t>(2 + k), true)),
              1e-4f)
        << "in the cell it will fill";
  }
  while (Frame() - start < 60) {
    Step();
    note();
  }
  EXPECT_EQ(queue.size(), 0u);
  // One pin of a kind every 0.2 s (the trigger's pause); the other kind follows in its turn.
  EXPECT_EQ(placedAt, (std::vector<std::int64_t>{1, 13, 25, 25}));
  std::vector<std::int32_t> ids;
  for (const auto& cell : Board().lines()[0].cells) ids.push_back(cell.id);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 1, 1, 4}));
}

TEST_F(PinTriggerTest, TouchesOnDifferentPinsInOneFrameLandInConsecutiveCells) {
  WaitForRow();
  std::vector<Pin*> sent;
  // Touched out of row order on purpose: the cells must follow the order of the touches, so
  // triggers 3, 0 and 2 fill cells 0, 1 and 2.
  for (const std::size_t k : {3u, 0u, 2u}) {
    sent.push_back(triggers_[k]->m_pinCurrent);
    Touch(*triggers_[k]);
  }
  Step();
  ASSERT_EQ(Placed(), 3u);
  StepSeconds(1.05);
  for (std::size_t cell = 0; cell < sent.size(); ++cell) {
    EXPECT_LT(
        Distance(sent[cell]->transform().position(), GridSize::GetWorldPos(0, static_cast<std::int32_t>(cell), true)),
        1e-3f)
        << "the pin placed in cell " << cell;
  }
}

TEST_F(PinTriggerTest, TouchesWhileInputIsPausedWaitUpToTheLinesFreeCellsAndLandWhenItLifts) {
  WaitForRow();
  // Clears the sounds recorded so far, so that the list compared below holds the refusal alone.
  engine::Audio::Reset();
  pinlock::TouchInput::Pause(true);
  // Four free cells take the first four touches, pins 2, 3, 2 and 5; the touch on pin 1 is one too
  // many. The repeated pin 2 also has to sit out its trigger's pause once input resumes, which the
  // half second below covers.
  for (const std::size_t k : {1u, 2u, 1u, 4u, 0u}) Touch(*triggers_[k]);
  Step(10);
  EXPECT_EQ(Placed(), 0u);
  EXPECT_EQ(pinlock::TapQueue::Instance()->size(), 4u) << "as many as the line has free cells";
  EXPECT_EQ(engine::Audio::Recorder().Played(),
            std::vector<engine::SoundId>{static_cast<engine::SoundId>(pinlock::GameSound::Refused)})
      << "the fifth is refused, and says so";
  pinlock::TouchInput::Pause(false);
  StepSeconds(0.5);
  std::vector<std::int32_t> ids;
  for (const auto& cell : Board().lines()[0].cells) ids.push_back(cell.id);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 3, 2, 5}));
}

TEST_F(PinTriggerTest, TouchesOnAFinishedBoardPlaceNothingAndOnALostOneAreRefused) {
  struct Case {
    const char* name;
    std::size_t pin;  // played into every cell until the board is finished
    GridState end;
    std::vector<engine::SoundId> sounds;  // of the touch after the end
  };
  const std::vector<Case> cases{
      {"won: the tap only hurries the celebration on", 0, GridState::find, {}},
      {"lost", 4, GridState::notFind, {static_cast<engine::SoundId>(pinlock::GameSound::Refused)}},
  };
  for (const Case& c : cases) {
    // Each case gets a new level, and with it new triggers and a wait for the row to settle.
    StartLevel(4, 4, {1, 2, 3, 4, 5}, {1, 2, 3, 4});
    Step();
    triggers_ = Triggers();
    WaitForRow();
    // The winning run ends after four placements, the losing one when the board is full. The guard
    // stops a board that never finishes from hanging the test; the state check after the loop then
    // reports it.
    for (int guard = 0; Board().state() == GridState::inProgress && guard < 40; ++guard) {
      // The winning run plays 1, 2, 3, 4; the losing one pin 5 everywhere.
      triggers_[c.pin == 0 ? static_cast<std::size_t>(guard) : c.pin]->Place();
      // Longer than the trigger's 0.2 s pause, so the same pin can be placed again in the next
      // round.
      StepSeconds(0.25);
      while (pinlock::TouchInput::IsPaused()) Step();
    }
    ASSERT_EQ(Board().state(), c.end) << c.name;
    // Compared by identity below: even an equal copy of the board would show that the late touch
    // had changed the state.
    const auto finished = pinlock::MasterDux::State()->grid;
    engine::Audio::Reset();
    Touch(*triggers_[4]);
    Step();
    EXPECT_EQ(pinlock::MasterDux::State()->grid, finished) << c.name << ": no new board object";
    EXPECT_EQ(engine::Audio::Recorder().Played(), c.sounds) << c.name;
  }
}

TEST_F(PinTriggerTest, ATouchThatHitsNoTriggerDoesNothing) {
  WaitForRow();
  auto& wall = scene->CreateObject("Wall");
  wall.transform().localPosition = GridSize::GetWorldPos(1, 1, true);
  // A collider without a trigger, placed over a cell, so the first touch does hit something; the
  // second goes to a corner of the screen.
  wall.AddComponent<engine::BoxCollider>().size = {2.0f, 2.0f, 2.0f};
  TouchAt(ScreenPointOf(wall.transform().position()));
  TouchAt({5.0f, 5.0f});
  Step();
  EXPECT_EQ(Placed(), 0u);
  EXPECT_TRUE(haptics_->Effects().empty());
}

TEST_F(PinTriggerTest, ATouchOnTheInterfaceStaysWithTheInterface) {
  WaitForRow();
  auto& canvas = scene->CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>().Stretch();
  auto& panel = canvas.CreateChild("Panel");
  panel.AddComponent<engine::RectTransform>().Stretch();
  // The stretched image covers the whole screen and takes raycasts, so it lies in front of every
  // trigger.
  panel.AddComponent<engine::Image>().raycastTarget = true;
  Touch(*triggers_[0]);
  Step();
  EXPECT_EQ(Placed(), 0u);
  // With the panel off the same touch must land, which proves that the panel, and not a bad touch
  // position, held back the first one.
  panel.SetActive(false);
  Touch(*triggers_[0]);
  Step();
  EXPECT_EQ(Placed(), 1u);
}

TEST_F(PinTriggerTest, APinTouchedOnItsWayUpLeavesFromTheTriggerAtOnce) {
  Step(12);  // the first pin is half-way up its first leg
  PinTrigger& trigger = *triggers_[0];
  Pin* pin = trigger.m_pinCurrent;
  // Makes sure the pin is well away from its trigger first; otherwise the jump back checked below
  // would pass without having happened.
  ASSERT_GT(Distance(pin->transform().position(), trigger.transform().position()), 0.3f);
  Touch(trigger);
  Step();
  EXPECT_LT(Distance(pin->transform().position(), trigger.transform().position()), 0.05f)
      << "the new hop starts where the pop-up would have ended";
  StepSeconds(1.05);
  EXPECT_LT(Distance(pin->transform().position(), GridSize::GetWorldPos(0, 0, true)), 1e-3f);
}

TEST_F(PinTriggerTest, APinTouchedBeforeItsPopUpBeganStaysOnItsWayToTheBoard) {
  WaitForRow();
  PinTrigger& fifth = *triggers_[4];
  Touch(fifth);
  Step();
  // The replacement pops up 0.4 s after the placement; the trigger takes touches again after 0.2 s.
  StepSeconds(0.25);
  // About 0.27 s after the touch the pause is over but the replacement, due at 0.4 s, is still
  // hidden. This is the gap in which a pin can be sent before its pop-up begins.
  Pin* early = fifth.m_pinCurrent;
  ASSERT_FALSE(early->gameObject().activeSelf());
  Touch(fifth);
  Step();
  EXPECT_EQ(Placed(), 2u);
  // Long enough for the early pin's own pop-up time to pass, which must not pull it back off the
  // board, and for the next replacement to show and settle.
  StepSeconds(1.6);
  EXPECT_LT(Distance(early->transform().position(), GridSize::GetWorldPos(0, 1, true)), 1e-3f);
  EXPECT_LT(Distance(fifth.m_pinCurrent->transform().position(), fifth.transform().position()), 1e-3f);
  EXPECT_TRUE(fifth.m_pinCurrent->gameObject().activeSelf());
}

TEST_F(PinTriggerTest, TheReplacementOfTheFifthPinArrivesFourTenthsOfASecondAfterThePlacement) {
  WaitForRow();
  Touch(*triggers_[4]);
  Step();
  const std::int64_t placed = Frame();
  Pin* next = triggers_[4]->m_pinCurrent;
  while (!next->gameObject().activeSelf() && Frame() - placed < 60) Step();
  // The fifth pin keeps its place in the row's rhythm: four steps of 6 frames give 24. The limit
  // of 60 in the loop makes a pin that never comes fail here instead of hanging.
  EXPECT_EQ(Frame() - placed, 24);
}

TEST_F(PinTriggerTest, WithoutAPinToSendATouchChangesNothing) {
  testing_support::LogCapture log;
  WaitForRow();
  PinTrigger& trigger = *triggers_[0];
  trigger.m_pinCurrent = nullptr;  // as when the pool had no pin of the kind left
  Touch(trigger);
  Step();
  EXPECT_EQ(Placed(), 0u);
  // A trigger left in its pause by the failed touch would ignore later ones, so the flag must stay
  // clear.
  EXPECT_FALSE(trigger.m_isPause);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "no pin of kind 1"));
}

}  // namespace
}  // namespace board_test
