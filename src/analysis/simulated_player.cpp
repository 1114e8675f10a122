/*
 * Plays one board from first line to last as one of three player kinds. PlayGame asks the kind for
 * a guess, has Grid score it, shows the scored line to the observer, and then passes the marks to
 * the solver and prepares the next line. Consistent and careful players choose through the solver,
 * so they depend on every scored line reaching it; the casual player uses just the current line
 * and its own random numbers.
 */
#include "analysis/simulated_player.hpp"

#include <algorithm>
#include <stdexcept>

#include "core/code_solver.hpp"
#include "core/grid.hpp"
#include "core/line_score.hpp"
#include "engine/random.hpp"

namespace pinlock::analysis {
namespace {

using Code = CodeSolver::Code;

// The careful player's budget per line: every candidate against every other while there are this
// few, else this many drawn candidates against each other.
constexpr std::size_t kExactCandidates = 48;
constexpr std::size_t kSampledCandidates = 16;

// Σ over the mark patterns of (codes giving that pattern)²: proportional to the codes expected to
// remain after playing `guess`.
std::size_t ExpectedRemainder(const Code& guess, const std::vector<Code>& codes, std::vector<LineMarks>& scratch) {
  scratch.clear();
  for (const Code& code : codes) scratch.push_back(ScoreLine(guess, code));
  // Sorting brings equal marks together so that each run can be counted in one pass. Five codes
  // split 3, 1, 1 score 9+1+1 = 11, while 2, 2, 1 scores 4+4+1 = 9 and is the better guess.
  std::sort(scratch.begin(), scratch.end());
  std::size_t sum = 0;
  for (std::size_t i = 0; i < scratch.size();) {
    std::size_t j = i;
    while (j < scratch.size() && scratch[j] == scratch[i]) ++j;
    sum += (j - i) * (j - i);
    i = j;
  }
  return sum;
}

Code CarefulLine(CodeSolver& solver) {
  std::vector<Code> codes;
  if (auto all = solver.AllCandidates(kExactCandidates)) {
    codes = std::move(*all);
  } else {
    codes = solver.SampleCandidates(kSampledCandidates);
    // Sampling may draw a code more than once, and a repeat would add weight to its mark pattern.
    // Sorting first is what lets unique remove all repeats.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  }
  if (codes.empty()) throw std::logic_error("no code agrees with the lines played");
  std::vector<LineMarks> scratch;
  scratch.reserve(codes.size());
  const Code* best = &codes.front();
  std::size_t bestScore = ExpectedRemainder(*best, codes, scratch);
  for (const Code& guess : codes) {
    const std::size_t score = ExpectedRemainder(guess, codes, scratch);
    // The strict comparison keeps the earliest of equally good guesses, so the choice depends only
    // on the order of the codes.
    if (score < bestScore) {
      bestScore = score;
      best = &guess;
    }
  }
  return *best;
}

// Draws each open position independently, so a pin may repeat. The pins must not be empty, which
// PlayGame checks before the first line.
Code CasualLine(const std::vector<Cell>& line, const std::vector<std::int32_t>& pins, engine::Random& random) {
  Code guess(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    guess[i] = line[i].state == CellState::ok
                   ? line[i].id
                   : pins[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(pins.size())))];
  }
  return guess;
}

}  // namespace

std::string_view PlayerKindName(PlayerKind kind) noexcept {
  switch (kind) {
    case PlayerKind::consistent:
      return "consistent";
    case PlayerKind::careful:
      return "careful";
    case PlayerKind::casual:
      return "casual";
  }
  return "unknown";
}

GameResult PlayGame(PlayerKind kind, const Board& board, std::int32_t lineCap, std::int32_t seed,
                    const LineObserver& onLine) {
  if (board.code.empty() || board.pins.empty()) throw std::invalid_argument("a board needs a code and pins");
  CodeSolver solver(board.pins, board.code.size(), seed);
  engine::Random random(seed);
  std::vector<Cell> line(board.code.size());
  // Counting from 1 makes `used` the number of lines played, this one included. A cap of 0 plays
  // nothing and returns a loss with 0 lines.
  for (std::int32_t used = 1; used <= lineCap; ++used) {
    Code guess;
    switch (kind) {
      case PlayerKind::consistent: {
        auto next = solver.NextGuess();
        if (!next) throw std::logic_error("no code agrees with the lines played");
        guess = std::move(*next);
        break;
      }
      case PlayerKind::careful:
        guess = CarefulLine(solver);
        break;
      case PlayerKind::casual:
        guess = CasualLine(line, board.pins, random);
        break;
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
      // Cells already marked ok keep their pin and state; the rest take the guess and await
      // scoring.
      if (line[i].state != CellState::ok) line[i] = Cell{guess[i], CellState::placed};
    }
    Grid::CheckCode(line, board.code);
    if (onLine) onLine(line);
    if (Grid::IsAllOk(line)) return GameResult{used <= board.lines, used};
    // The solver must get the line while it still carries its marks, before the next line replaces
    // it. The casual player never consults the solver, so that work is skipped.
    if (kind != PlayerKind::casual) solver.AddScoredLine(line);
    line = Grid::PrepareNextGuess(line);
  }
  return GameResult{false, lineCap};
}

}  // namespace pinlock::analysis
