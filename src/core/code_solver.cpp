#include "core/code_solver.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <stdexcept>

#include "core/line_score.hpp"

namespace pinlock {
namespace {
constexpr std::size_t kMaxPins = 32;

LineMarks MarksOf(const std::vector<Cell>& line) {
  LineMarks marks = 0;
  LineMarks weight = 1;
  for (const Cell& cell : line) {
    switch (cell.state) {
      case CellState::ok:
        break;
      case CellState::notInPlace:
        marks += weight;
        break;
      case CellState::ko:
        marks += 2 * weight;
        break;
      default:
        throw std::invalid_argument("a scored line has a cell that was not scored");
    }
    weight *= 3;
  }
  return marks;
}
}  // namespace

// One search over the codes that agree with the solver's lines. Per line and pin it tracks how many
// more code cells must hold the pin where the line did not (`need_`); a branch ends as soon as the
// cells left cannot give a line what it still needs.
class CodeSearch {
 public:
  // `fixed`: per cell, the only pin id it may hold, or 0 for any; empty for no such demand.
  explicit CodeSearch(const CodeSolver& solver, std::span<const std::int32_t> fixed = {})
      : solver_(solver),
        cells_(solver.cells_),
        kinds_(solver.pins_.size()),
        clues_(solver.clues_.size()),
        allowed_(cells_, kinds_ == kMaxPins ? ~0u : (1u << kinds_) - 1u),
        order_(cells_),
        available_(clues_ * kinds_ * (cells_ + 1), 0),
        need_(clues_ * kinds_, 0),
        deficit_(clues_, 0),
        counted_(clues_ * cells_, 0),
        code_(cells_, 0) {
    for (std::size_t pos = 0; pos < fixed.size(); ++pos) {
      if (fixed[pos] == 0) continue;
      const std::size_t p = solver.PinIndex(fixed[pos]);
      allowed_[pos] &= p == kinds_ ? 0u : 1u << p;
    }
    for (const auto& clue : solver.clues_) {
      for (std::size_t pos = 0; pos < cells_; ++pos) {
        const std::int8_t p = clue.pin[pos];
        const std::uint32_t bit = p == CodeSolver::kNoPin ? 0u : 1u << p;
        allowed_[pos] = clue.ok[pos] ? allowed_[pos] & bit : allowed_[pos] & ~bit;
      }
    }
    // The most constrained cells first: a wrong choice there shows at once.
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
      return std::popcount(allowed_[a]) < std::popcount(allowed_[b]);
    });
    for (std::size_t c = 0; c < clues_; ++c) {
      const auto& clue = solver.clues_[c];
      for (std::size_t q = 0; q < kinds_; ++q) {
        need_[c * kinds_ + q] = clue.atLeast[q];
        deficit_[c] += clue.atLeast[q];
        std::int32_t* avail = &available_[(c * kinds_ + q) * (cells_ + 1)];
        for (std::size_t d = cells_; d-- > 0;) {
          const std::size_t pos = order_[d];
          const bool gives = (allowed_[pos] >> q & 1u) != 0 && clue.pin[pos] != static_cast<std::int8_t>(q);
          avail[d] = avail[d + 1] + (gives ? 1 : 0);
        }
      }
    }
  }

  // Calls `visit(code)` for agreeing codes until it returns true; with `random`, cells try their pins
  // in a random order. Returns whether a visit stopped the search.
  template <class Visit>
  bool Run(engine::Random* random, Visit&& visit) {
    if (solver_.contradiction_ || !Feasible(0)) return false;
    random_ = random;
    return Descend(0, visit);
  }

 private:
  [[nodiscard]] bool Feasible(std::size_t depth) const {
    const auto left = static_cast<std::int32_t>(cells_ - depth);
    for (std::size_t c = 0; c < clues_; ++c) {
      if (deficit_[c] > left) return false;
      for (std::size_t q = 0; q < kinds_; ++q) {
        if (need_[c * kinds_ + q] > available_[(c * kinds_ + q) * (cells_ + 1) + depth]) return false;
      }
    }
    return true;
  }

  // Puts pin q in the cell at `depth`; false when a line would then hold more of q than its ko allows.
  bool Assign(std::size_t depth, std::size_t pos, std::size_t q) {
    bool fits = true;
    for (std::size_t c = 0; c < clues_; ++c) {
      std::int8_t& counted = counted_[depth * clues_ + c];
      counted = 0;
      const auto& clue = solver_.clues_[c];
      if (clue.pin[pos] == static_cast<std::int8_t>(q)) continue;
      std::int32_t& need = need_[c * kinds_ + q];
      if (need > 0) {
        --need;
        --deficit_[c];
        counted = 1;
      } else if ((clue.exact >> q & 1u) != 0) {
        fits = false;
      }
    }
    return fits;
  }

  void Unassign(std::size_t depth, std::size_t q) {
    for (std::size_t c = 0; c < clues_; ++c) {
      if (counted_[depth * clues_ + c] == 0) continue;
      ++need_[c * kinds_ + q];
      ++deficit_[c];
    }
  }

  // After the cell at `depth` took a pin, the pins it could have held have one cell fewer to come.
  [[nodiscard]] bool StillFeasible(std::size_t depth, std::uint32_t others) const {
    const auto left = static_cast<std::int32_t>(cells_ - depth - 1);
    for (std::size_t c = 0; c < clues_; ++c) {
      if (deficit_[c] > left) return false;
      for (std::uint32_t bits = others; bits != 0; bits &= bits - 1) {
        const auto q = static_cast<std::size_t>(std::countr_zero(bits));
        if (need_[c * kinds_ + q] > available_[(c * kinds_ + q) * (cells_ + 1) + depth + 1]) return false;
      }
    }
    return true;
  }

  [[nodiscard]] bool Agrees() const {
    for (const auto& [line, marks] : solver_.lines_) {
      if (ScoreLine(line, code_) != marks) return false;
    }
    return true;
  }

  template <class Visit>
  bool Descend(std::size_t depth, Visit& visit) {
    if (depth == cells_) return Agrees() && visit(code_);
    const std::size_t pos = order_[depth];
    std::array<std::uint8_t, kMaxPins> choices{};
    std::size_t count = 0;
    for (std::uint32_t bits = allowed_[pos]; bits != 0; bits &= bits - 1) {
      choices[count++] = static_cast<std::uint8_t>(std::countr_zero(bits));
    }
    if (random_ != nullptr) {
      for (std::size_t i = count; i > 1; --i) {
        std::swap(choices[i - 1], choices[static_cast<std::size_t>(random_->Range(0, static_cast<std::int32_t>(i)))]);
      }
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t q = choices[i];
      const bool fits = Assign(depth, pos, q);
      if (fits && StillFeasible(depth, allowed_[pos] & ~(1u << q))) {
        code_[pos] = solver_.pins_[q];
        if (Descend(depth + 1, visit)) {
          Unassign(depth, q);
          return true;
        }
      }
      Unassign(depth, q);
    }
    return false;
  }

  const CodeSolver& solver_;
  std::size_t cells_;
  std::size_t kinds_;
  std::size_t clues_;
  std::vector<std::uint32_t> allowed_;  // per cell: the pins it may hold
  std::vector<std::size_t> order_;      // cells in the order they are filled
  // Per line, pin and depth: cells from that depth on that may hold the pin where the line did not.
  std::vector<std::int32_t> available_;
  std::vector<std::int32_t> need_;
  std::vector<std::int32_t> deficit_;  // per line: the sum of its needs
  std::vector<std::int8_t> counted_;   // per depth and line: whether the choice there met a need
  CodeSolver::Code code_;
  engine::Random* random_ = nullptr;
};

CodeSolver::CodeSolver(std::vector<std::int32_t> pins, std::size_t cells, std::int32_t seed)
    : pins_(std::move(pins)), cells_(cells), random_(seed) {
  std::sort(pins_.begin(), pins_.end());
  pins_.erase(std::unique(pins_.begin(), pins_.end()), pins_.end());
  if (pins_.empty()) throw std::invalid_argument("a code needs at least one pin kind");
  if (pins_.size() > kMaxPins) throw std::invalid_argument("a code can use at most 32 pin kinds");
  if (pins_.front() < 0 || pins_.back() > kMaxScoredPinId) throw std::invalid_argument("a pin id is out of range");
  if (cells_ > kMaxMarkedCells) throw std::invalid_argument("a code is too long to solve");
  while (std::binary_search(pins_.begin(), pins_.end(), absentId_)) ++absentId_;
}

std::size_t CodeSolver::PinIndex(std::int32_t id) const {
  const auto it = std::lower_bound(pins_.begin(), pins_.end(), id);
  return it != pins_.end() && *it == id ? static_cast<std::size_t>(it - pins_.begin()) : pins_.size();
}

void CodeSolver::AddScoredLine(const std::vector<Cell>& line) {
  if (line.size() != cells_) throw std::invalid_argument("a scored line must be as long as the code");
  const LineMarks marks = MarksOf(line);
  Clue clue{std::vector<std::int8_t>(cells_, kNoPin), std::vector<bool>(cells_, false),
            std::vector<std::int8_t>(pins_.size(), 0), 0};
  std::vector<std::int32_t> ids(cells_, 0);
  for (std::size_t i = 0; i < cells_; ++i) {
    const Cell& cell = line[i];
    const std::size_t p = PinIndex(cell.id);
    clue.ok[i] = cell.state == CellState::ok;
    if (p == pins_.size()) {
      // A pin no code holds can only be ko; for the final check it stands in as an id no code uses.
      if (cell.state != CellState::ko) contradiction_ = true;
      ids[i] = absentId_;
      continue;
    }
    ids[i] = cell.id;
    clue.pin[i] = static_cast<std::int8_t>(p);
    if (cell.state == CellState::notInPlace) ++clue.atLeast[p];
    if (cell.state == CellState::ko) clue.exact |= 1u << p;
  }
  clues_.push_back(std::move(clue));
  lines_.emplace_back(std::move(ids), marks);
}

std::optional<CodeSolver::Code> CodeSolver::NextGuess() {
  std::optional<Code> found;
  CodeSearch(*this).Run(&random_, [&](const Code& code) {
    found = code;
    return true;
  });
  return found;
}

std::vector<CodeSolver::Code> CodeSolver::SampleCandidates(std::size_t count) {
  std::vector<Code> drawn;
  drawn.reserve(count);
  CodeSearch search(*this);
  for (std::size_t i = 0; i < count; ++i) {
    const bool found = search.Run(&random_, [&](const Code& code) {
      drawn.push_back(code);
      return true;
    });
    if (!found) break;
  }
  return drawn;
}

std::optional<std::vector<CodeSolver::Code>> CodeSolver::AllCandidates(std::size_t limit) const {
  std::vector<Code> all;
  const bool tooMany = CodeSearch(*this).Run(nullptr, [&](const Code& code) {
    if (all.size() == limit) return true;
    all.push_back(code);
    return false;
  });
  if (tooMany) return std::nullopt;
  return all;
}

std::optional<CodeSolver::Code> CodeSolver::AgreeingWith(std::span<const std::int32_t> fixed) const {
  if (fixed.size() != cells_) throw std::invalid_argument("a line's pins must be as many as the code's cells");
  std::optional<Code> found;
  CodeSearch(*this, fixed).Run(nullptr, [&](const Code& code) {
    found = code;
    return true;
  });
  return found;
}

}  // namespace pinlock
