// `pinlock simulate-players`: a reproducible population of simulated players writing the analytics
// files the game would, so the funnel can be tried before anyone plays (docs/funnel.md).
#include <fmt/format.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "analysis/simulated_player.hpp"
#include "app/command_registry.hpp"
#include "app/number_option.hpp"
#include "design/design_data.hpp"
#include "design/economy_design.hpp"
#include "funnel/population.hpp"

namespace pinlock::app {
namespace {

// Simulates a population of players and has their analytics files written to a folder. The parser
// fills a SimulateOptions; RunSimulate turns the kind's name into a value, loads the level and
// economy data, passes everything to SimulatePopulation and prints its summary with the time
// taken. An unknown kind ends the run before any data is loaded.
constexpr int kFailed = 1;
constexpr int kBadInput = 2;

struct SimulateOptions {
  // The parser writes players, days and seed straight into this struct, so its own initial values
  // are the defaults. The kind arrives as text in `kind` below.
  funnel::PopulationOptions population;
  std::string out;
  std::string design;
  std::string economy;
  std::string kind;
};

// Takes a copy, because resolving the kind writes into options.population; the object shared with
// the parser stays as it was.
int RunSimulate(SimulateOptions options) {
  if (!options.kind.empty()) {
    // population.kind stays empty when no name matches, and that is what the test below reports.
    // Without --kind the whole block is skipped.
    for (const auto kind : analysis::kPlayerKinds) {
      if (analysis::PlayerKindName(kind) == options.kind) options.population.kind = kind;
    }
    if (!options.population.kind) {
      std::cerr << "pinlock simulate-players: --kind must be consistent, careful or casual\n";
      return kBadInput;
    }
  }
  try {
    const DesignData design =
        LoadDesignData(options.design.empty() ? DefaultDesignDataPath() : std::filesystem::path(options.design));
    // Without a path the game's own economy is loaded. A load that throws, here or for the design,
    // ends in the handler below with kFailed.
    const EconomyDesign economy =
        options.economy.empty() ? EconomyDesign::LoadGameData() : EconomyDesign::Load(options.economy);
    // Started after both loads, so the printed time covers the simulation alone. A steady clock is
    // not moved by changes to the system time.
    const auto started = std::chrono::steady_clock::now();
    const auto summary = funnel::SimulatePopulation(options.out, options.population, design, economy);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::cout << fmt::format("{} players, {} attempts, {} lines written to {} (highest level {}) in {:.1f} s\n",
                             summary.players, summary.attempts, summary.events, options.out, summary.highestLevel,
                             took.count());
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "pinlock simulate-players: " << error.what() << "\n";
    return kFailed;
  }
}

const CommandRegistration kSimulatePlayers{[](CLI::App& app) {
  auto options = std::make_shared<SimulateOptions>();
  CLI::App* command = app.add_subcommand(
      "simulate-players", "Write one analytics file per simulated player, playing the game's own levels");
  command->add_option("--players", options->population.players, "Players")->check(WholeNumber(1, 10'000'000));
  command->add_option("--days", options->population.days, "Days the population is followed")
      ->check(WholeNumber(1, 3650));
  command->add_option("--seed", options->population.seed, "Seed of the population")->check(WholeNumber(0));
  command->add_option("--out", options->out, "Folder for the players' files")->required();
  command->add_option("--kind", options->kind,
                      "Every attempt played as this kind (consistent, careful, casual); by each player's skill "
                      "otherwise");
  command->add_option("--design", options->design, "Designer data to read instead of the game's design.json")
      ->check(CLI::ExistingFile);
  command->add_option("--economy", options->economy, "Economy to read instead of the game's economy.json")
      ->check(CLI::ExistingFile);
  return std::pair<CLI::App*, CommandRun>{command, [options] { return RunSimulate(*options); }};
}};

}  // namespace
}  // namespace pinlock::app
