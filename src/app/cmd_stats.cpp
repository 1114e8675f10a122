// `pinlock stats [--json]`: the player's statistics as the save holds them.
#include <fmt/format.h>

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/command_registry.hpp"
#include "core/statistics_recorder.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"

namespace pinlock::app {
namespace {

// Opens the player's save read-only, loads the statistics and prints them as one JSON line or as
// text with a bar chart of wins by lines used. The stores live in a world local to RunStats, and
// the printing is done before it goes away. A standard exception on the way becomes a message and
// a failure status.
constexpr int kNoSave = 1;

struct StatsOptions {
  bool json = false;
};

void Print(const PlayerStatistics& s, bool json) {
  if (json) {
    const nlohmann::ordered_json out{{"played", s.played},         {"won", s.won},
                                     {"winRate", s.WinRate()},     {"currentStreak", s.currentStreak},
                                     {"bestStreak", s.bestStreak}, {"winsByLines", s.winsByLines}};
    std::cout << out.dump() << "\n";
    return;
  }
  std::cout << fmt::format("played {}, won {} ({:.0f}%), current streak {}, best streak {}\n", s.played, s.won,
                           s.WinRate() * 100.0, s.currentStreak, s.bestStreak);
  // Without a win there is nothing to chart, so the text ends with the summary line.
  if (s.won == 0) return;
  // Starts at 1 so that the division below never has a zero divisor, even if every count is 0.
  std::int32_t most = 1;
  for (const auto count : s.winsByLines) most = std::max(most, count);
  std::cout << "lines used per win:\n";
  for (std::size_t i = 0; i < s.winsByLines.size(); ++i) {
    const auto count = s.winsByLines[i];
    // Index 0 holds the wins with one line, hence i + 1. The largest count gets 40 marks and
    // integer division rounds the rest down: with most = 8, a count of 3 gives 120 / 8 = 15 marks;
    // with most = 50, a count of 1 gives none, though its number still shows.
    std::cout << fmt::format("  {:>2} {:>5} {}\n", i + 1, count,
                             std::string(static_cast<std::size_t>(40 * count / most), '#'));
  }
}

int RunStats(const StatsOptions& options) {
  try {
    // The user store of the save in the data folder, as the game opens it; never a stand-in in memory.
    engine::World world;
    auto& stores = world.CreateScene("stats").CreateObject("stores");
    auto& sql = stores.AddComponent<SQLDB>();
    sql.m_memoryWhenUnavailable = false;
    sql.m_readOnly = true;  // a mistyped folder gets no save made in it
    Print(LoadPlayerStatistics(stores.AddComponent<UserDB>().db()), options.json);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "pinlock stats: the save cannot be read: " << error.what() << "\n";
    return kNoSave;
  }
}

const CommandRegistration kStats{[](CLI::App& app) {
  auto options = std::make_shared<StatsOptions>();
  CLI::App* command = app.add_subcommand("stats", "Show the player's statistics kept in the save");
  command->add_flag("--json", options->json,
                    "One JSON object: played, won, winRate (0 to 1), currentStreak, bestStreak and winsByLines "
                    "(wins per lines used, from 1 line)");
  return std::pair<CLI::App*, CommandRun>{command, [options] { return RunStats(*options); }};
}};

}  // namespace
}  // namespace pinlock::app
