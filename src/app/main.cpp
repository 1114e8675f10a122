// pinlock: a code-breaking puzzle game. This is the executable's entry point: it reads the
// command line, then either runs a tool command or starts the game in a window or headless.
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <string>

#include "app/command_registry.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "game/game_setup.hpp"
#include "persistence/data_folder.hpp"
#include "platform/run_loop.hpp"

namespace {

struct Options {
  bool headless = false;
  int frames = 60;
  std::string screenshot;
};

int RunGame(const Options& options) {
  engine::World world;
  pinlock::BuildStartScene(world);
  if (options.headless) {
    return platform::RunHeadless(world, {.frames = options.frames, .screenshot = options.screenshot});
  }
  return platform::RunWindowed(world, {});
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"pinlock: break the hidden code of each level with coloured pins."};
  app.set_version_flag("--version", "pinlock 0.1.0");
  Options options;
  app.add_flag("--headless", options.headless, "Run without a display on the fixed 60 Hz step");
  app.add_option("--frames", options.frames, "Frames to run headless")->check(CLI::PositiveNumber);
  app.add_option("--screenshot", options.screenshot, "Write the last headless frame to this PNG file");
  std::string dataDir;
  app.add_option("--data-dir", dataDir, "Keep the save and the other player files in this folder");

  // Tool commands (score, save, level, demo, ...) add themselves.
  const auto commands = pinlock::app::SetUpCommands(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;  // bad arguments
  }

  pinlock::SetAssetsFolderDefault(PINLOCK_SOURCE_DATA_DIR);
  if (!dataDir.empty()) pinlock::DataFolder::Set(dataDir);

  try {
    for (const auto& [command, run] : commands) {
      if (command->parsed()) return run();
    }
    if (!options.screenshot.empty() && !options.headless) {
      std::cerr << "--screenshot needs --headless\n";
      return 2;
    }
    return RunGame(options);
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    return 1;
  }
}
