// `pinlock level N [--to M] [--json]`: the puzzle of each level number, from the same table and
// generator the game uses, so designers can see what a change to the level table does.
#include <cstdint>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/command_registry.hpp"
#include "app/number_option.hpp"
#include "app/puzzle_print.hpp"
#include "core/level_generator.hpp"
#include "design/design_data.hpp"
#include "engine/random.hpp"

namespace pinlock::app {
namespace {

// Shows the puzzles of a range of level numbers. The parser fills a shared LevelOptions, RunLevel
// loads the design data once, and then one puzzle is generated and printed per number, from N up
// to M. The puzzles of a run draw on a single random generator. Results go to standard output and
// problems to standard error, with one status for a bad range and another for design data that
// does not load.
constexpr int kBadInput = 2;
constexpr int kBadData = 1;

struct LevelOptions {
  std::int32_t from = 1;
  // Empty when --to is absent; RunLevel then shows the single level `from`.
  std::optional<std::int32_t> to;
  bool json = false;
  std::string design;
};

void Print(const LevelPuzzle& p, bool tutorial, bool json) {
  if (json) {
    nlohmann::ordered_json line = PuzzleJson({{"level", p.level}}, p);
    // Written on the guided level alone: on other levels the field is absent, not false.
    if (tutorial) line["tutorial"] = true;
    std::cout << line.dump() << "\n";
    return;
  }
  std::cout << "level " << p.level << ": " << PuzzleSummary(p) << (tutorial ? ", the guided level" : "") << "\n";
}

int RunLevel(const LevelOptions& options) {
  const std::int32_t to = options.to.value_or(options.from);
  if (to < options.from) {
    std::cerr << "pinlock level: --to " << to << " is below the first level " << options.from << "\n";
    return kBadInput;
  }
  DesignData design;
  try {
    design = LoadDesignData(options.design.empty() ? DefaultDesignDataPath() : std::filesystem::path(options.design));
  } catch (const std::exception& error) {
    std::cerr << "pinlock level: " << error.what() << "\n";
    return kBadData;
  }
  engine::Random random;
  // Counted in 64 bits because `to` may be 2147483647, which a 32-bit counter could not step past
  // to end the loop. The cast below loses nothing, as n stays between two 32-bit values.
  for (std::int64_t n = options.from; n <= to; ++n) {
    const auto number = static_cast<std::int32_t>(n);
    Print(GeneratePuzzle(EntryForLevel(design.levels, number), number, design.MaxPinId(), random),
          number == design.tutorial.level, options.json);
  }
  return 0;
}

const CommandRegistration kLevel{[](CLI::App& app) {
  // The parser writes into this object after the setup function has returned, so the lambda
  // returned below holds a copy of the pointer to keep it alive.
  auto options = std::make_shared<LevelOptions>();
  CLI::App* command = app.add_subcommand("level", "Show the puzzle of a level, or of a range of levels");
  command->add_option("N", options->from, "The level number (numbers below the table's first row use that row)")
      ->required()
      ->check(WholeNumber(std::numeric_limits<std::int32_t>::min()));
  command->add_option("--to", options->to, "Show every level from N up to this one")
      ->check(WholeNumber(std::numeric_limits<std::int32_t>::min()));
  command->add_flag("--json", options->json,
                    "One JSON object per line: level, seed (the generator's starting value), cells, lines, guess "
                    "(the offered pins) and code, with \"tutorial\": true on the guided level");
  command->add_option("--design", options->design, "Designer data to read instead of the game's design.json")
      ->check(CLI::ExistingFile);
  return std::pair<CLI::App*, CommandRun>{command, [options] { return RunLevel(*options); }};
}};

}  // namespace
}  // namespace pinlock::app
