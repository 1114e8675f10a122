// `pinlock analyze`: simulated players over a range of levels, so a designer sees what the level table
// asks of players before anyone plays it (docs/level-analysis.md).
#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "analysis/designer_checks.hpp"
#include "analysis/difficulty_plot.hpp"
#include "analysis/level_analysis.hpp"
#include "analysis/report_output.hpp"
#include "app/command_registry.hpp"
#include "app/number_option.hpp"
#include "app/plot_png.hpp"
#include "core/level_generator.hpp"
#include "design/design_data.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"

namespace pinlock::app {
namespace {

// Exit statuses: 1 covers both a failed check and designer data that cannot be loaded, so only the
// printed text tells them apart; 2 covers a reversed level range and a CSV or plot that cannot be
// written.
constexpr int kChecksFailed = 1;
constexpr int kBadData = 1;
constexpr int kBadInput = 2;

struct AnalyzeOptions {
  std::int32_t from = 1;
  std::int32_t to = 1000;
  analysis::AnalysisOptions analysis;
  analysis::CheckOptions checks;
  std::string csv;
  std::string plot;
  std::string design;
  bool check = false;
};

int RunAnalyze(const AnalyzeOptions& options) {
  // Has to come before the reserve below: with --from 10 and --to 5 the count would be -4, which
  // turns into a huge std::size_t and makes reserve throw.
  if (options.to < options.from) {
    std::cerr << "pinlock analyze: --to " << options.to << " is below --from " << options.from << "\n";
    return kBadInput;
  }
  DesignData design;
  try {
    design = LoadDesignData(options.design.empty() ? DefaultDesignDataPath() : std::filesystem::path(options.design));
  } catch (const std::exception& error) {
    std::cerr << "pinlock analyze: " << error.what() << "\n";
    return kBadData;
  }
  // Open the outputs first: a long run must not end in a file that cannot be written.
  std::ofstream csv;
  // The stream stays closed without --csv, and is_open() further down relies on that to decide
  // whether rows are written.
  if (!options.csv.empty()) {
    csv.open(options.csv);
    if (!csv) {
      std::cerr << "pinlock analyze: cannot write " << options.csv << "\n";
      return kBadInput;
    }
  }

  const auto started = std::chrono::steady_clock::now();
  std::vector<LevelPuzzle> puzzles;
  puzzles.reserve(static_cast<std::size_t>(options.to - options.from + 1));
  engine::Random random;
  // Counts in 64 bits because --to may be the largest std::int32_t, and a 32-bit counter would
  // overflow on the step past it.
  for (std::int64_t n = options.from; n <= options.to; ++n) {
    const auto number = static_cast<std::int32_t>(n);
    puzzles.push_back(GeneratePuzzle(EntryForLevel(design.levels, number), number, design.MaxPinId(), random));
  }
  // The clock was started before the puzzles were generated, so the time printed covers generation
  // as well as simulated play, but not the writing of reports.
  const auto reports = analysis::AnalyzeLevels(puzzles, options.analysis);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;

  analysis::WriteSummary(std::cout, reports, options.analysis.players);
  std::cout << fmt::format("  analysed in {:.1f} s\n", took.count());
  if (csv.is_open()) {
    analysis::WriteCsv(csv, reports);
    // Rows may still sit in the stream's buffer; flushing first makes a full disk show up in the
    // test that follows instead of being lost when the stream is destroyed.
    csv.flush();
    if (!csv) {
      std::cerr << "pinlock analyze: writing " << options.csv << " failed\n";
      return kBadInput;
    }
  }
  if (!options.plot.empty() && !WritePlotPng(options.plot, "pinlock analyze", [&](engine::Scene& scene) {
        analysis::BuildDifficultyPlot(scene, reports, design.levels);
      }))
    return kBadInput;
  // Without --check the exit status is 0 however hard the levels turn out. The summary, CSV and
  // plot are already written by now, so a failed check still leaves them behind.
  if (!options.check) return 0;

  const auto problems = analysis::CheckLevels(reports, design.levels, options.checks);
  for (const auto& problem : problems) std::cout << "check: level " << problem.level << ": " << problem.what << "\n";
  std::cout << (problems.empty() ? "checks passed\n" : fmt::format("checks failed: {} problems\n", problems.size()));
  return problems.empty() ? 0 : kChecksFailed;
}

// The options live in a shared_ptr because CLI11 writes into their fields while parsing and the
// returned run function reads them later, both after this lambda has returned. An option left out
// keeps its value from AnalyzeOptions, so a bare analyze covers levels 1 to 1000.
const CommandRegistration kAnalyze{[](CLI::App& app) {
  auto options = std::make_shared<AnalyzeOptions>();
  CLI::App* command =
      app.add_subcommand("analyze", "Play a range of levels with simulated players and report their difficulty");
  command->add_option("--from", options->from, "First level")->check(WholeNumber(1));
  command->add_option("--to", options->to, "Last level")->check(WholeNumber(1));
  command->add_option("--players", options->analysis.players, "Players of each kind per level")
      ->check(WholeNumber(1, 10000));
  command->add_option("--jobs", options->analysis.jobs, "Worker threads (0: one per core)")->check(WholeNumber(0));
  command->add_option("--csv", options->csv, "Write one row per level to this file");
  command->add_option("--plot", options->plot, "Draw the difficulty curve into this PNG file");
  command->add_option("--design", options->design, "Designer data to read instead of the game's design.json")
      ->check(CLI::ExistingFile);
  command->add_flag("--check", options->check,
                    "Fail when a consistent player can lose a level, or a table row is easier than the one before");
  command
      ->add_option("--max-drop", options->checks.maxDifficultyDrop,
                   "How far a row's difficulty may fall below the row before it (0 to 1)")
      ->check(DecimalNumber(0.0, 1.0));
  return std::pair<CLI::App*, CommandRun>{command, [options] { return RunAnalyze(*options); }};
}};

}  // namespace
}  // namespace pinlock::app
