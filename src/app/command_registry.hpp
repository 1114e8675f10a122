#pragma once

#include <CLI/CLI.hpp>
#include <functional>

namespace pinlock::app {

// Each command of the `pinlock` executable adds itself in its own file:
//   const CommandRegistration kScore{[](CLI::App& app) { ... return run; }};
// The setup function declares the subcommand on `app` and returns what runs it (its exit status).
using CommandRun = std::function<int()>;
using CommandSetup = std::function<std::pair<CLI::App*, CommandRun>(CLI::App& app)>;

struct CommandRegistration {
  explicit CommandRegistration(CommandSetup setup);
};

// Declares every registered command on `app`.
std::vector<std::pair<CLI::App*, CommandRun>> SetUpCommands(CLI::App& app);

}  // namespace pinlock::app
