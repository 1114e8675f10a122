// The line that programs driving the real window wait for: it must come no earlier than a touch can
// place a pin, at most a frame after one first can (the components of a frame update in turn), and
// only once.
#include "game/board_ready_signal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>

#include "core/master_dux.hpp"
#include "game/play_fixture.hpp"
#include "support/log_capture.hpp"

namespace play_test {
namespace {

using pinlock::BoardReadySignal;
using pinlock::MasterDux;

std::size_t ReadyLines(const testing_support::LogCapture& log) {
  const auto lines = log.Lines();
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const auto& line) {
    return line.severity == engine::Severity::Info && line.text == std::string(BoardReadySignal::kLine) + ": level 1";
  }));
}

// The board in the puzzle store, or none while the store is not in the scene yet.
pinlock::GridPtr Board(const PlayFixture& game) {
  if (game.world().Registered(typeid(MasterDux)) == nullptr) return nullptr;
  return MasterDux::State()->grid;
}

// Touches offered pin 0 where it stands (if it stands anywhere yet) and reports whether that sent a pin
// into the board.
bool TouchPlacesAPin(PlayFixture& game) {
  const auto before = Board(game);
  const auto pin = engine::ScriptTargets::Resolve(game.world(), "pin", "0", kCanvas);
  if (pin.point) game.world().input().PushTouchStart({*pin.point, 0});
  game.Step();
  return Board(game) != before && before != nullptr;
}

TEST(BoardReadySignal, ComesWhenATouchFirstPlacesAPinAndOnlyOnce) {
  std::int64_t readyFrame = -1;
  {
    testing_support::LogCapture log;
    PlayFixture game;
    ASSERT_TRUE(game.StepUntil([&] { return ReadyLines(log) > 0; }));
    readyFrame = game.Frame();
    EXPECT_TRUE(TouchPlacesAPin(game)) << "said ready at frame " << readyFrame << " but the touch placed nothing";

    // Fill the line: the next one rises with input paused, and the board takes touches again after.
    const auto cells = MasterDux::State()->grid->lines().front().cells.size();
    for (std::size_t placed = 1; placed < cells; ++placed) {
      game.Step(20);
      TouchPlacesAPin(game);
    }
    game.Step(300);
    EXPECT_EQ(ReadyLines(log), 1u);
  }
  // The same start on the fixed clock, touched two frames earlier: not ready yet.
  PlayFixture game;
  game.Step(static_cast<int>(readyFrame) - 2);
  EXPECT_FALSE(TouchPlacesAPin(game)) << "a touch after frame " << readyFrame - 2 << " placed a pin already";
}

}  // namespace
}  // namespace play_test
