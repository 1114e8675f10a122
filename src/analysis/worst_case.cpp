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
  WorstCaseSearch(std::vector<Code> codes, std::size_t secret, std::size_t budget)
      : codes_(std::move(codes)), secret_(secret), budget_(budget) {}

  // Lines a consistent player may need from here, the secret being among `left`.
  std::int32_t Worst(const Candidates& left) {
    if (left.size() == 1) return 1;
    if (const auto known = memo_.find(left); known != memo_.end()) return known->second;
    std::int32_t worst = 1;
    Candidates next;
    for (const auto guess : left) {
      if (guess == secret_) continue;  // found on this line: one line
      Spend(left.size() + 1);
      const LineMarks marks = ScoreLine(codes_[guess], codes_[secret_]);
      next.clear();
      for (const auto code : left) {
        if (ScoreLine(codes_[guess], codes_[code]) == marks) next.push_back(code);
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

  std::vector<Code> codes_;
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
  if (total > maxCodes || total > 65535 || kinds == 0) return std::nullopt;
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
  WorstCaseSearch search(std::move(codes), secret, maxScorings);
  try {
    return search.Worst(all);
  } catch (const BudgetSpent&) {
    return std::nullopt;
  }
}

}  // namespace pinlock::analysis
