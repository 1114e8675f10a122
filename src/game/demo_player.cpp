/*
 * Plays level after level through the same touches a player would make. Each Update reads the
 * state of MasterDux and takes at most one step: it waits, starts afresh on a new board, reports
 * an ended level and presses the panel's button, or lets Play touch one offered pin. Touch turns a
 * named target into a screen point and sets the pause before the next step. Once finished_ is set,
 * by Fail or by the callback returning false, Update does nothing more.
 */
#include "game/demo_player.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "board/touch_input.hpp"
#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "engine/log.hpp"
#include "engine/script_targets.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/world.hpp"
#include "game/interface_targets.hpp"
#include "game/offered_pin_targets.hpp"

namespace pinlock {
namespace {
// Paces the touches like a quick player: the trigger's own pause is 0.2 s.
constexpr double kTouchInterval = 0.3;
// Time to look at a new board, or at the result, before acting.
constexpr double kLookTime = 0.6;
// A level that takes longer than this has stopped responding to touches.
constexpr double kLevelTimeout = 600.0;

double Now() { return engine::World::Current().time().time; }
}  // namespace

DemoPlayer::DemoPlayer(OnLevelEnd onLevelEnd, TouchSink touch)
    : onLevelEnd_(std::move(onLevelEnd)), touch_(std::move(touch)) {}

// A win on the first line reads "won in 1 line", one on the third "won in 3 lines"; a loss gives
// no count.
std::string DemoPlayer::Describe(const Result& result) {
  if (!result.won) return fmt::format("level {}: lost", result.level);
  return fmt::format("level {}: won in {} line{}", result.level, result.lines, result.lines == 1 ? "" : "s");
}

void DemoPlayer::Fail(std::string why) {
  failure_ = std::move(why);
  engine::Log::Error("demo player: " + failure_);
  finished_ = true;
}

// Returns false when the target has no point on the screen yet. The pause is then left as it was,
// so the next Update may try again at once. Without a sink, the touch goes to the world's own
// input.
bool DemoPlayer::Touch(const std::string& target, const std::string& argument) {
  const auto resolved =
      engine::ScriptTargets::Resolve(engine::World::Current(), target, argument, engine::kReferenceResolution);
  if (!resolved.point) return false;
  if (touch_) {
    touch_(*resolved.point);
  } else {
    engine::World::Current().input().PushTouchStart({*resolved.point, 0});
  }
  nextActionAt_ = Now() + kTouchInterval;
  return true;
}

void DemoPlayer::Update() {
  if (finished_ || Now() < nextActionAt_) return;
  // Until the game scene has loaded there is no puzzle to look at.
  if (engine::World::Current().Registered(typeid(MasterDux)) == nullptr) return;
  const auto state = MasterDux::State();
  if (!state || !state->grid || !state->level || state->grid->lines().empty()) return;

  // Both versions are compared because a replay of the same level must also drop the old solver
  // and guess. The first Update on a board only resets; the first touch comes at least 0.6 s
  // later.
  if (state->level->version() != levelVersion_ || state->grid->version() != boardVersion_) {
    // A new level (or the same one again): start afresh.
    levelVersion_ = state->level->version();
    boardVersion_ = state->grid->version();
    const auto& cells = state->grid->lines().front().cells;
    solver_.emplace(*state->guessline, cells.size(), state->level->number());
    guessLine_ = -1;
    learnedLines_ = 0;
    reported_ = false;
    levelStartedAt_ = Now();
    nextActionAt_ = Now() + kLookTime;
    return;
  }
  // The clock is restarted only by a new board, so time spent on the result panel counts too.
  if (Now() - levelStartedAt_ > kLevelTimeout) {
    Fail(fmt::format("level {} did not end", state->level->number()));
    return;
  }

  const Grid& grid = *state->grid;
  if (grid.state() != GridState::inProgress) {
    // The panel's button appears after its delay; the level is over for us once it can be pressed.
    const bool won = grid.state() == GridState::find;
    const std::string button(won ? InterfaceButtonTargets::kNext : InterfaceButtonTargets::kRestart);
    const auto resolved =
        engine::ScriptTargets::Resolve(engine::World::Current(), "button", button, engine::kReferenceResolution);
    if (!resolved.point) return;
    // The button may be pressed more than once before the new board arrives, but the level is
    // reported only once. The callback runs before the press, so when it returns false the panel
    // stays as it is. LastCompletedLine is an index: 3 means four lines.
    if (!reported_) {
      reported_ = true;
      if (!onLevelEnd_(Result{state->level->number(), won, grid.LastCompletedLine() + 1})) {
        finished_ = true;
        return;
      }
    }
    Touch("button", button);
    return;
  }

  const auto& lines = grid.lines();
  const auto active =
      std::find_if(lines.begin(), lines.end(), [](const Line& l) { return l.state == LineState::active; });
  // Between two lines no line is active; the player then simply looks again at the next frame.
  if (active == lines.end() || TouchInput::IsPaused()) return;
  Play(*state, static_cast<std::int32_t>(active - lines.begin()));
}

void DemoPlayer::Play(const MasterState& state, std::int32_t activeLine) {
  const auto& lines = state.grid->lines();
  for (; learnedLines_ < activeLine; ++learnedLines_) solver_->AddScoredLine(lines[learnedLines_].cells);
  // A guess is worked out once per line and kept while its pins go in, one per call.
  if (guessLine_ != activeLine) {
    auto guess = solver_->NextGuess();
    if (!guess) {
      Fail(fmt::format("no code agrees with the lines of level {}", state.level->number()));
      return;
    }
    guess_ = std::move(*guess);
    guessLine_ = activeLine;
  }
  const auto& cells = lines[activeLine].cells;
  // The board itself says how far the guess has got, so a touch that placed nothing is just
  // repeated. With the guess {4, 1, 7} and two cells filled, the next pin is 7.
  const auto free = std::find_if(cells.begin(), cells.end(), [](const Cell& c) { return c.state == CellState::empty; });
  if (free == cells.end()) return;
  const std::int32_t id = guess_[static_cast<std::size_t>(free - cells.begin())];
  const auto& offered = *state.guessline;
  const auto place = std::find(offered.begin(), offered.end(), id);
  if (place == offered.end()) {
    Fail(fmt::format("pin {} is not offered in level {}", id, state.level->number()));
    return;
  }
  // The target is named by the pin's place in the row, not by its id: for id 7 in an offered row
  // {5, 2, 7} the argument is "2".
  Touch(OfferedPinTargets::kTarget, std::to_string(place - offered.begin()));
}

}  // namespace pinlock
