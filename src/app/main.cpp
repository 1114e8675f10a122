// pinlock: a code-breaking puzzle game. This is the executable's entry point: it reads the
// command line, then either runs a tool command or starts the game in a window or headless.
#include <CLI/CLI.hpp>
#include <csignal>
#include <exception>
#include <iostream>
#include <regex>
#include <string>

#include "app/command_registry.hpp"
#include "app/game_lock.hpp"
#include "app/number_option.hpp"
#include "debug/debug_renderer.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "game/game_setup.hpp"
#include "interface/interface_style.hpp"
#include "persistence/data_folder.hpp"
#include "platform/run_loop.hpp"
#include "services/game_sounds.hpp"

namespace {

struct Options {
  bool headless = false;
  int frames = 60;
  std::string screenshot;
  std::string script;
  std::string audioOut;
  std::string windowSize = "450x800";
};

int RunGame(const Options& options) {
  const auto lock = pinlock::app::LockDataFolderForGame();
  if (!lock) return 1;
  engine::World world;
  pinlock::BuildStartScene(world);
  if (options.headless) {
    platform::HeadlessRun run;
    run.frames = options.frames;
    run.screenshot = options.screenshot;
    run.script = options.script;
    run.audioOut = options.audioOut;
    if (!run.audioOut.empty()) run.sounds = pinlock::GameSoundBank();
    return platform::RunHeadless(world, run);
  }
  platform::WindowRun run;
  run.sounds = pinlock::GameSoundBank();
  run.bottomStrip = pinlock::ui_style::kBannerStrip;
  std::smatch size;
  if (std::regex_match(options.windowSize, size, std::regex(R"((\d+)x(\d+))"))) {
    run.windowSize = {std::stoi(size[1]), std::stoi(size[2])};
  }
  return platform::RunWindowed(world, run);
}

}  // namespace

int main(int argc, char** argv) {
  // Under a file-size limit a write fails with EFBIG instead of ending the process, so a save that
  // cannot grow is handled as a full disk is: the game goes on and says so.
  std::signal(SIGXFSZ, SIG_IGN);
  CLI::App app{"pinlock: break the hidden code of each level with coloured pins."};
  app.set_version_flag("--version", "pinlock 0.1.0");
  Options options;
  app.add_flag("--headless", options.headless, "Run without a display on the fixed 60 Hz step");
  auto* frames =
      app.add_option("--frames", options.frames, "Frames to run headless")->check(pinlock::app::WholeNumber(1));
  auto* screenshot =
      app.add_option("--screenshot", options.screenshot, "Write the last headless frame to this PNG file");
  auto* script =
      app.add_option("--script", options.script,
                     "Play a script of timed touches and screenshots headless (lines like \"1.5 touch 360 900\", "
                     "\"2.0 touch-pin 3\", \"3.0 screenshot out.png\", \"4.0 quit\")")
          ->check(CLI::ExistingFile);
  auto* audioOut = app.add_option("--audio-out", options.audioOut,
                                  "Write the effects of a headless run to this WAV file, as the game would play them");
  app.add_option("--window-size", options.windowSize, "Window size in points, WIDTHxHEIGHT (F12 saves a screenshot)")
      ->check([](const std::string& value) {
        std::smatch m;
        if (!std::regex_match(value, m, std::regex(R"((\d{2,5})x(\d{2,5}))")))
          return std::string("expected WIDTHxHEIGHT, like 450x800");
        return std::string();
      });
  bool console = false;
  app.add_flag("--console", console, "Open the debug console at start (allowlisted devices only)");
  std::string dataDir;
  app.add_option("--data-dir", dataDir, "Keep the save and the other player files in this folder")
      ->check([](const std::string& value) {
        // An empty path would quietly fall back to the player's real save.
        return value.empty() ? std::string("needs a folder, not an empty path") : std::string();
      });

  // Global options may come after a subcommand too (`pinlock demo --data-dir D`), and every refusal is
  // worded the same way; subcommands take both settings from here when they are made.
  app.fallthrough();
  app.failure_message(pinlock::app::ParseFailureMessage);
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
  pinlock::DebugRenderer::SetOpenAtStart(console);

  try {
    for (const auto& [command, run] : commands) {
      if (command->parsed()) return run();
    }
    if (!options.headless) {
      for (const CLI::Option* headlessOnly : {frames, screenshot, script, audioOut}) {
        if (headlessOnly->count() == 0) continue;
        std::cerr << headlessOnly->get_name() << " needs --headless (a window runs until it is closed)\n";
        return 2;
      }
    }
    return RunGame(options);
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    return 1;
  }
}
