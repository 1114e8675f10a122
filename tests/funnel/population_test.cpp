/*
 * Simulates populations of players into event files and checks that the files depend only on the
 * options and the seed, and that their funnel agrees with a separate analysis of the same levels.
 * Simulated files go through the same reader, store and report steps as other event files, so a
 * mismatch can come from any of these. The comparison is statistical: a tolerance for each level,
 * then a correlation over all levels compared.
 */
#include "funnel/population.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/level_analysis.hpp"
#include "core/level_generator.hpp"
#include "engine/random.hpp"
#include "funnel/event_reader.hpp"
#include "funnel/funnel_report.hpp"
#include "funnel/sqlite_store.hpp"
#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

using namespace pinlock;
using namespace pinlock::funnel;

namespace {

const std::filesystem::path kData = PINLOCK_SOURCE_DATA_DIR;

// The check for bad lines is an EXPECT because ASSERT cannot be used in a function that returns a
// value. It makes sure that everything the simulation writes is in the format the reader accepts.
std::vector<LevelFunnel> Funnel(const std::filesystem::path& folder) {
  SqliteStore store;
  EventReader reader([&](const FunnelEvent& e) { store.Add(e); });
  for (const auto& file : ListEventFiles({folder})) reader.ReadFile(file);
  EXPECT_EQ(reader.stats().bad, 0);
  return BuildFunnel(store.Count());
}

}  // namespace

TEST(Population, TheSameSeedWritesTheSameFilesAndAnotherSeedOthers) {
  const DesignData design = LoadDesignData(kData / "design.json");
  const EconomyDesign economy = EconomyDesign::Load(kData / "economy.json");
  const testing_support::TempDir dir;
  PopulationOptions options;
  options.players = 12;
  options.days = 10;
  const auto summary = SimulatePopulation(dir.path() / "a", options, design, economy);
  EXPECT_EQ(summary.players, 12);
  SimulatePopulation(dir.path() / "b", options, design, economy);
  // The first two runs use the default seed, so the comparison with the third needs that default
  // to differ from 2.
  options.seed = 2;
  SimulatePopulation(dir.path() / "c", options, design, economy);
  const auto file = "player-0000007.jsonl";
  EXPECT_EQ(testing_support::Slurp(dir.path() / "a" / file), testing_support::Slurp(dir.path() / "b" / file));
  EXPECT_NE(testing_support::Slurp(dir.path() / "a" / file), testing_support::Slurp(dir.path() / "c" / file));
  // Each player has a file of their own, so 12 players give 12 files.
  EXPECT_EQ(ListEventFiles({dir.path() / "a"}).size(), 12u);
}

// A population of one kind of player wins each level at its first try about as often as the level
// analysis says that kind wins it.
TEST(Population, OneKindsFirstTryWinRatesFollowTheLevelAnalysis) {
  const DesignData design = LoadDesignData(kData / "design.json");
  const EconomyDesign economy = EconomyDesign::Load(kData / "economy.json");
  const testing_support::TempDir dir;
  PopulationOptions options;
  options.players = 400;
  options.days = 20;
  options.kind = analysis::PlayerKind::casual;
  SimulatePopulation(dir.path(), options, design, economy);
  const auto rows = Funnel(dir.path());

  analysis::AnalysisOptions analysisOptions;
  analysisOptions.players = 100;
  analysisOptions.jobs = 1;
  engine::Random random;
  std::vector<double> funnelRates, analysedRates;
  for (const LevelFunnel& row : rows) {
    const auto n = row.firstTryWin.of;
    // Few players get to the later levels, and a rate from under 50 first tries is too noisy to
    // compare.
    if (n < 50) continue;
    const std::int32_t level = row.counts.level;
    const auto puzzle = GeneratePuzzle(EntryForLevel(design.levels, level), level, design.MaxPinId(), random);
    const double analysed = analysis::AnalyzeLevel(puzzle, analysisOptions).Of(analysis::PlayerKind::casual).winRate;
    // The population draws from 64 sampled games a level; the analysis plays 100 of its own.
    const double p = std::clamp(analysed, 0.05, 0.95);
    // The variances of the three samples add up: 64 sampled games, n first tries and 100 analysed
    // games. With p = 0.5 and n = 400 the spread is about 0.084, so the rates may differ by about
    // 0.34.
    const double spread = std::sqrt(p * (1 - p) * (1.0 / 64 + 1.0 / static_cast<double>(n) + 1.0 / 100));
    EXPECT_NEAR(row.firstTryWin.value, analysed, 4 * spread) << "level " << level;
    funnelRates.push_back(row.firstTryWin.value);
    analysedRates.push_back(analysed);
  }
  // This must come before the means, which would divide by zero on empty vectors, and it keeps the
  // test from passing when the loop skipped nearly all levels.
  ASSERT_GE(funnelRates.size(), 10u) << "enough levels with enough first tries to compare";
  const auto mean = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / v.size(); };
  const double mf = mean(funnelRates), ma = mean(analysedRates);
  // These sums give the Pearson correlation. It ignores a constant shift or scale between the
  // curves, so it tests their shape, while the loop above limits the distance at each level.
  double sfa = 0, sff = 0, saa = 0;
  for (std::size_t i = 0; i < funnelRates.size(); ++i) {
    sfa += (funnelRates[i] - mf) * (analysedRates[i] - ma);
    sff += (funnelRates[i] - mf) * (funnelRates[i] - mf);
    saa += (analysedRates[i] - ma) * (analysedRates[i] - ma);
  }
  EXPECT_GT(sfa / std::sqrt(sff * saa), 0.8) << "the funnel's curve follows the analysis's";
}
