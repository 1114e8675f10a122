// `pinlock funnel`: the players' funnel per level from analytics event files, in SQLite on this
// machine or in ClickHouse at scale (docs/funnel.md).
#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_registry.hpp"
#include "app/number_option.hpp"
#include "app/plot_png.hpp"
#include "engine/scene.hpp"
#include "funnel/clickhouse_store.hpp"
#include "funnel/event_reader.hpp"
#include "funnel/funnel_plot.hpp"
#include "funnel/funnel_report.hpp"
#include "funnel/sqlite_store.hpp"

namespace pinlock::app {
namespace {

// Status 1 is kept for --check finding drops; trouble with the inputs, the store or an output file
// gives 2.
constexpr int kChecksFailed = 1;
constexpr int kBadInput = 2;

struct FunnelOptions {
  std::vector<std::string> inputs;
  std::string csv;
  std::string plot;
  std::string database;
  std::string clickhouse;
  std::string table = "funnel_events";
  bool fresh = false;
  bool check = false;
  double maxDrop = 0.10;
  bool timings = false;
  unsigned jobs = 0;
};

// Picks the store by precedence: a ClickHouse address, then a database file, then an SQLite store
// without a path. --fresh is passed on only to the first two, as the last is temporary and has
// nothing to empty.
std::unique_ptr<funnel::FunnelStore> OpenStore(const FunnelOptions& options) {
  if (!options.clickhouse.empty()) {
    return std::make_unique<funnel::ClickHouseStore>(funnel::HttpAddress::Parse(options.clickhouse), options.table,
                                                     options.fresh);
  }
  if (options.database.empty()) return std::make_unique<funnel::SqliteStore>();
  return std::make_unique<funnel::SqliteStore>(std::filesystem::path(options.database), options.fresh);
}

int RunFunnel(const FunnelOptions& options) {
  // Opened before any event is read, so a path that cannot be written fails at once and not after
  // a long load.
  std::ofstream csv;
  if (!options.csv.empty()) {
    csv.open(options.csv);
    if (!csv) {
      std::cerr << "pinlock funnel: cannot write " << options.csv << "\n";
      return kBadInput;
    }
  }
  // Declared outside the try because the reports below still need them after the store and reader
  // are gone.
  std::vector<funnel::LevelFunnel> rows;
  funnel::ReadStats stats;
  try {
    const auto started = std::chrono::steady_clock::now();
    const auto files = funnel::ListEventFiles({options.inputs.begin(), options.inputs.end()});
    // The store is made before the reader, whose callback refers to it, and so is destroyed after
    // it. The files are listed earlier still: an exception from the listing ends the run before
    // --fresh can empty anything.
    auto store = OpenStore(options);
    funnel::EventReader reader([&](const funnel::FunnelEvent& event) { store->Add(event); });
    reader.ReadFiles(files, options.jobs);
    // Needed before Count: any events the store is still holding back would otherwise be absent
    // from the rows.
    store->Flush();
    const auto loaded = std::chrono::steady_clock::now();
    rows = funnel::BuildFunnel(store->Count());
    const auto counted = std::chrono::steady_clock::now();
    stats = reader.stats();
    // Goes to standard error so that standard output holds nothing but the report and check lines.
    // The load time includes listing the files and opening the store.
    if (options.timings) {
      std::cerr << fmt::format("load {:.3f} s, report {:.3f} s\n",
                               std::chrono::duration<double>(loaded - started).count(),
                               std::chrono::duration<double>(counted - loaded).count());
    }
  } catch (const std::exception& error) {
    std::cerr << "pinlock funnel: " << error.what() << "\n";
    return kBadInput;
  }
  funnel::WriteTable(std::cout, rows, stats);
  if (csv.is_open()) {
    funnel::WriteCsv(csv, rows);
    csv.flush();
    if (!csv) {
      std::cerr << "pinlock funnel: writing " << options.csv << " failed\n";
      return kBadInput;
    }
  }
  // Looked for even without --check, because the plot is built from the drops too; --check only
  // decides whether they are printed and change the exit status.
  const auto drops = funnel::FindDrops(rows, options.maxDrop);
  if (!options.plot.empty() && !WritePlotPng(options.plot, "pinlock funnel", [&](engine::Scene& scene) {
        funnel::BuildFunnelPlot(scene, rows, drops);
      }))
    return kBadInput;
  if (!options.check) return 0;
  for (const auto& drop : drops) std::cout << "check: level " << drop.level << ": " << drop.what << "\n";
  std::cout << (drops.empty() ? "checks passed\n" : fmt::format("checks failed: {} levels\n", drops.size()));
  return drops.empty() ? 0 : kChecksFailed;
}

const CommandRegistration kFunnel{[](CLI::App& app) {
  auto options = std::make_shared<FunnelOptions>();
  CLI::App* command = app.add_subcommand("funnel", "Per-level funnel of real players from analytics event files");
  command->add_option("inputs", options->inputs, "Event files (.jsonl, .jsonl.gz) or folders of them")->required();
  command->add_option("--csv", options->csv, "Write one row per level to this file");
  command->add_option("--plot", options->plot, "Draw the funnel into this PNG file");
  CLI::Option* db =
      command->add_option("--db", options->database,
                          "Keep the SQLite database in this file, loading adds to it (a temporary one otherwise)");
  // The two stores exclude each other on the command line; otherwise OpenStore would take
  // ClickHouse and ignore --db without a word.
  db->excludes(
      command->add_option("--clickhouse", options->clickhouse, "Load into ClickHouse at http://HOST:PORT instead"));
  command->add_option("--table", options->table, "The ClickHouse table (created when missing)");
  command->add_flag("--fresh", options->fresh, "Empty the ClickHouse table or the --db database before loading");
  command->add_flag("--check", options->check,
                    "Fail naming each level whose first-try win rate falls below both neighbours'");
  // The limit is handed to FindDrops, so it changes what the plot is given as well as what --check
  // reports. Left out, it is 0.10.
  command
      ->add_option("--max-drop", options->maxDrop,
                   "How far beyond the intervals a level's first-try win rate may fall below its neighbours' (0 to 1)")
      ->check(DecimalNumber(0.0, 1.0));
  command->add_option("--jobs", options->jobs, "Threads reading the files (0: one per core)")
      ->check(WholeNumber(0, 256));
  command->add_flag("--timings", options->timings, "Say how long loading and counting took, on standard error");
  return std::pair<CLI::App*, CommandRun>{command, [options] { return RunFunnel(*options); }};
}};

}  // namespace
}  // namespace pinlock::app
