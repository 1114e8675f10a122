/*
 * Collects setup functions while static objects are constructed, then runs them in that order when
 * SetUpCommands is called with the finished list.
 */
#include "app/command_registry.hpp"

namespace pinlock::app {
namespace {
std::vector<CommandSetup>& Registry() {
  // Built on first use, so a registration in another file can run before this file's own statics
  // exist.
  static std::vector<CommandSetup> setups;
  return setups;
}
}  // namespace

CommandRegistration::CommandRegistration(CommandSetup setup) { Registry().push_back(std::move(setup)); }

std::vector<std::pair<CLI::App*, CommandRun>> SetUpCommands(CLI::App& app) {
  std::vector<std::pair<CLI::App*, CommandRun>> commands;
  for (auto& setup : Registry()) commands.push_back(setup(app));
  return commands;
}

}  // namespace pinlock::app
