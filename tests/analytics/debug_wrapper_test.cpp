/*
 * Pins down the text that the debug wrapper logs for each kind of event, and the logger level on
 * which that output depends. The wrapper's constructor raises the level of a logger shared by its
 * tag, so the level outlives the wrapper, and a test that lowers it has to put it back.
 */
#include "analytics/debug_wrapper.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics/an_vocabulary.hpp"
#include "support/log_capture.hpp"

using namespace pinlock;

namespace {
// Implements all three dimension interfaces at once, so the calls below need a cast to select the
// overload under test.
struct Named final : IDesign, IDim1, IDim2, IDim3 {
  explicit Named(std::string t) : text(std::move(t)) {}
  const std::string& Value() const override { return text; }
  const std::string& Name() const override { return text; }
  std::string text;
};
}  // namespace

TEST(DebugWrapper, RaisesItsLoggerToVerbose) {
  // Starting from error makes the check meaningful: the verbose level read afterwards can come
  // from the constructor alone.
  Nbl::SetLevel(DebugWrapper::TAG, Nbl::Level::error);
  DebugWrapper wrapper;
  EXPECT_EQ(Nbl::Get(DebugWrapper::TAG).m_level.load(), Nbl::Level::verbose);
}

TEST(DebugWrapper, WritesOneExactDebugLinePerEvent) {
  DebugWrapper wrapper;
  Progression scored(ProgressionStatus::Complete, 12);
  scored.SetScore(3);
  const Named named("v");
  struct Case {
    std::function<void()> send;
    std::string line;
  };
  // The texts are compared in full, including spacing and the spelling of the enumerators. Amounts
  // appear as whole numbers here, 25 and not 25.0, and the score is appended when one is set.
  const std::vector<Case> cases = {
      {[&] { wrapper.Progression(Progression(ProgressionStatus::Start, 12)); },
       ">>->[debug]_[NbAnalitcyDBD] :> |> progression | status: Start, level_name: level-12"},
      {[&] { wrapper.Progression(scored); },
       ">>->[debug]_[NbAnalitcyDBD] :> |> progression | status: Complete, level_name: level-12, score: 3"},
      {[&] {
         wrapper.Resource({true, &AnCurrency::Coins(), 25, &AnItemType::LevelCompleted(), "level-complete"});
       },
       ">>->[debug]_[NbAnalitcyDBD] :> |> Resource Source | currency: Coins, amount: 25, itemType: LevelCompleted, "
       "itemId: level-complete"},
      {[&] {
         wrapper.Resource({false, &AnCurrency::Coins(), 50, &AnItemType::RandomUnlock(), "coins"});
       },
       ">>->[debug]_[NbAnalitcyDBD] :> |> Resource Sink | currency: Coins, amount: 50, itemType: RandomUnlock, "
       "itemId: coins"},
      {[&] {
         wrapper.Ad({AdAction::FaileToShow, "skip"});
       },
       ">>->[debug]_[NbAnalitcyDBD] :> |> Reward AD | action: FaileToShow, placementId: skip"},
      {[&] { wrapper.Design(named); }, ">>->[debug]_[NbAnalitcyDBD] :> |> Design v"},
      {[&] { wrapper.SetDim(static_cast<const IDim1&>(named)); }, ">>->[debug]_[NbAnalitcyDBD] :> |> Set DIM_1: v"},
      {[&] { wrapper.SetDim(static_cast<const IDim2&>(named)); }, ">>->[debug]_[NbAnalitcyDBD] :> |> Set DIM_2: v"},
      {[&] { wrapper.SetDim(static_cast<const IDim3&>(named)); }, ">>->[debug]_[NbAnalitcyDBD] :> |> Set DIM_3: v"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps earlier lines out, so exactly one line must be there and
    // the first is the one to compare.
    testing_support::LogCapture log;
    c.send();
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_EQ(lines[0].text, c.line);
    // The "[debug]" in the text is the logger's own level; the line still reaches the engine log
    // with severity Info.
    EXPECT_EQ(lines[0].severity, engine::Severity::Info);
  }
}

TEST(DebugWrapper, WritesNothingWhenItsLoggerIsLoweredBelowDebug) {
  DebugWrapper wrapper;
  // The level is lowered after the wrapper is built, because the constructor would raise it to
  // verbose again.
  Nbl::SetLevel(DebugWrapper::TAG, Nbl::Level::warning);
  testing_support::LogCapture log;
  wrapper.Ad({AdAction::Show, "p"});
  wrapper.Progression(Progression(ProgressionStatus::Start, 1));
  EXPECT_TRUE(log.Lines().empty());
  Nbl::SetLevel(DebugWrapper::TAG, Nbl::Level::verbose);
}
