#include "analysis/worst_case.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "core/line_score.hpp"

namespace pinlock::analysis {
namespace {

using Code = std::vector<std::int32_t>;
using Candidates = std::vector<std::uint16_t>;  // indices into every code of the board

struct BudgetSpent {};

class WorstCaseSearch {
 public:
  // Every code scored against every other once, up front: the search then only looks marks up.
  WorstCaseSearch(const std::vector<Code>& codes, std::size_t secret, std::size_t budget)
      : total_(codes.size()), marks_(total_ * total_), secret_(secret), budget_(budget - marks_.size()) {
    for (std::size_t g = 0; g < total_; ++g) {
      for (std::size_t c = 0; c < total_; ++c) marks_[g * total_ + c] = ScoreLine(codes[g], codes[c]);
    }
  }

  // Lines a consistent player may need from here, the secret being among `left`.
  std::int32_t Worst(const Candidates& left) {
    if (left.size() == 1) return 1;
    if (const auto known = memo_.find(left); known != memo_.end()) return known->second;
    std::int32_t worst = 1;
    Candidates next;
    for (const auto guess : left) {
      if (guess == secret_) continue;  // found on this line: one line
      Spend(left.size() + 1);
      const LineMarks* row = &marks_[guess * total_];
      const LineMarks marks = row[secret_];
      next.clear();
      for (const auto code : left) {
        if (row[code] == marks) next.push_back(code);
      }
      worst = std::max(worst, 1 + Worst(next));
    }
    memo_.emplace(left, worst);
    return worst;
  }

 private:
  void Spend(std::size_t scorings) {
    if (scorings > budget_) throw BudgetSpent{};
    budget_ -= scorings;
  }

  std::size_t total_;
  std::vector<LineMarks> marks_;  // [guess * total_ + code]
  std::size_t secret_;
  std::size_t budget_;
  std::map<Candidates, std::int32_t> memo_;
};

}  // namespace

std::optional<std::int32_t> WorstConsistentLines(const Board& board, std::size_t maxCodes, std::size_t maxScorings) {
  const std::size_t kinds = board.pins.size();
  std::size_t total = 1;
  for (std::size_t i = 0; i < board.code.size(); ++i) {
    if (total > maxCodes / std::max<std::size_t>(kinds, 1)) return std::nullopt;
    total *= kinds;
  }
  // The marks of every pair are looked up again and again: they come first in the budget.
  if (total > maxCodes || total > 65535 || kinds == 0 || total * total > maxScorings) return std::nullopt;
  std::vector<Code> codes;
  codes.reserve(total);
  Code code(board.code.size(), 0);
  for (std::size_t n = 0; n < total; ++n) {
    std::size_t rest = n;
    for (auto& pin : code) {
      pin = board.pins[rest % kinds];
      rest /= kinds;
    }
    codes.push_back(code);
  }
  const auto found = std::find(codes.begin(), codes.end(), board.code);
  if (found == codes.end()) return std::nullopt;  // a code of pins the row does not offer
  const auto secret = static_cast<std::size_t>(found - codes.begin());
  Candidates all(total);
  for (std::size_t i = 0; i < total; ++i) all[i] = static_cast<std::uint16_t>(i);
  try {
    WorstCaseSearch search(codes, secret, maxScorings);
    return search.Worst(all);
  } catch (const BudgetSpent&) {
    return std::nullopt;
  }
}

}  // namespace pinlock::analysis
