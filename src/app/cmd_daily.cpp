// `pinlock daily [--date YYYY-MM-DD] [--json]`: the daily lock of a date (today by default), from the
// same designer row and generator the game uses, so everyone can see what a date will give.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/command_registry.hpp"
#include "app/puzzle_print.hpp"
#include "core/daily_puzzle.hpp"
#include "design/design_data.hpp"
#include "engine/random.hpp"

namespace pinlock::app {
namespace {

constexpr int kBadInput = 2;
constexpr int kBadData = 1;

struct DailyOptions {
  std::string date;
  bool json = false;
  std::string design;
};

// Works out the date first, then the designer data, then the puzzle, so a mistyped date is
// reported before the design file is read. Exit status 2 means the date was not usable, 1 that the
// designer data could not be loaded or has no daily row.
int RunDaily(const DailyOptions& options) {
  DailyDate date;
  try {
    // Both ways of getting the date sit inside the try, so an exception from either ends as a
    // message and status 2.
    if (options.date.empty()) {
      date = LocalToday();
    } else if (const auto parsed = ParseDailyDate(options.date)) {
      date = *parsed;
    } else {
      std::cerr << "pinlock daily: --date \"" << options.date << "\" is not a date YYYY-MM-DD from the year 2000\n";
      return kBadInput;
    }
  } catch (const std::exception& error) {
    std::cerr << "pinlock daily: " << error.what() << "\n";
    return kBadInput;
  }
  DesignData design;
  try {
    design = LoadDesignData(options.design.empty() ? DefaultDesignDataPath() : std::filesystem::path(options.design));
  } catch (const std::exception& error) {
    std::cerr << "pinlock daily: " << error.what() << "\n";
    return kBadData;
  }
  // The daily entry is optional in the designer data; the dereferences below depend on this test.
  if (!design.daily) {
    std::cerr << "pinlock daily: " << design.file.string() << " has no \"daily\" row\n";
    return kBadData;
  }
  engine::Random random;
  const LevelPuzzle puzzle = GenerateDailyPuzzle(design.daily->row, date, design.MaxPinId(), random);
  const std::string day = FormatDailyDate(date);
  if (options.json) {
    // The ordered JSON type keeps fields in the order they were added, so date and number are
    // passed in first, and reward, which comes from the designer data rather than the puzzle, goes
    // in last.
    nlohmann::ordered_json line = PuzzleJson({{"date", day}, {"number", puzzle.level}}, puzzle);
    line["reward"] = design.daily->reward;
    std::cout << line.dump() << "\n";
  } else {
    std::cout << "daily " << day << ": " << PuzzleSummary(puzzle) << ", " << design.daily->reward << " coins\n";
  }
  return 0;
}

// The run function holds its own share of the options, since CLI11 fills them during parsing,
// after this lambda has returned.
const CommandRegistration kDaily{[](CLI::App& app) {
  auto options = std::make_shared<DailyOptions>();
  CLI::App* command = app.add_subcommand("daily", "Show the daily lock of a date (today's by default)");
  command->add_option("--date", options->date, "The date YYYY-MM-DD (default: today's local date, or $PINLOCK_TODAY)");
  command->add_flag("--json", options->json,
                    "One JSON object: date, number (the day's number the generator starts from), seed, cells, lines, "
                    "guess (the offered pins), code and reward (coins)");
  command->add_option("--design", options->design, "Designer data to read instead of the game's design.json")
      ->check(CLI::ExistingFile);
  return std::pair<CLI::App*, CommandRun>{command, [options] { return RunDaily(*options); }};
}};

}  // namespace
}  // namespace pinlock::app
