// pinlock demo: a player program that plays levels through the real input path.
#include <SDL.h>
#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "app/command_registry.hpp"
#include "app/demo_player.hpp"
#include "app/game_lock.hpp"
#include "app/number_option.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "game/game_setup.hpp"
#include "interface/interface_style.hpp"
#include "persistence/data_folder.hpp"
#include "platform/headless/offscreen_target.hpp"
#include "platform/run_loop.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_session.hpp"
#include "services/game_sounds.hpp"

namespace pinlock::app {
namespace {

struct DemoOptions {
  int levels = 1;
  std::string screenshots;
  bool window = false;
  bool shop = false;
  bool ads = false;
  bool ownDataFolder = false;  // --data-dir was given
};

constexpr float kStep = 1.0f / 60.0f;
// Far more game time than any level needs: a run that gets here is stuck, not slow.
constexpr std::int64_t kFramesPerLevel = 60 * 60 * 15;

// A demo never plays on the player's own save: without --data-dir it gets a fresh folder of its own.
void UseFreshDataFolder() {
  // mkdtemp replaces the six X's in the string itself, so it needs a writable buffer, and
  // afterwards the same string holds the name of the folder that was made.
  std::string pattern = (std::filesystem::temp_directory_path() / "pinlock-demo-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error(fmt::format("demo: cannot make a temporary folder in {}: {}",
                                         std::filesystem::temp_directory_path().string(), std::strerror(errno)));
  }
  DataFolder::Set(pattern);
  std::cerr << "demo: playing in a fresh temporary folder, " << pattern
            << " (your own save is not touched; --data-dir DIR plays in DIR)\n";
}

// The DemoPlayer component does the playing from inside the world; this function keeps the world
// stepping, through the window loop or its own, and turns the player's outcome into exit status 0
// or 1.
int RunDemo(const DemoOptions& options) {
  if (!options.ownDataFolder) UseFreshDataFolder();
  // The order matters: the folder is chosen before it is locked, and locked before the start scene
  // is built. The lock is held until the function returns.
  const auto lock = LockDataFolderForGame();
  if (!lock) return 1;
  engine::World world;
  BuildStartScene(world);
  int played = 0;
  std::string pendingShot;
  // The callback reports each result; returning true asks for another level. It captures locals by
  // reference, so it is only valid while this function runs.
  auto& player = world.CreateScene("Demo")
                     .CreateObject("Demo Player")
                     .AddComponent<DemoPlayer>(
                         [&](const DemoPlayer::Result& result) {
                           std::cout << DemoPlayer::Describe(result) << std::endl;
                           ++played;
                           if (!options.screenshots.empty()) {
                             // Only the name is noted here, because this runs in the middle of a
                             // step; the loop below draws and writes the picture once the step is
                             // over. If the third level played is level 7, the file is
                             // level-003-7.png.
                             pendingShot = (std::filesystem::path(options.screenshots) /
                                            fmt::format("level-{:03}-{}.png", played, result.level))
                                               .string();
                           }
                           if (played < options.levels) return true;
                           if (options.window) {
                             // The window loop ends on SDL's quit event, so the demo stops it the
                             // way closing the window would.
                             SDL_Event quit{};
                             quit.type = SDL_QUIT;
                             SDL_PushEvent(&quit);
                           }
                           return false;
                         },
                         options.shop, options.ads);

  if (options.window) {
    platform::WindowRun run;
    run.sounds = pinlock::GameSoundBank();
    run.bottomStrip = pinlock::ui_style::kBannerStrip;
    platform::RunWindowed(world, run);
    return player.failure().empty() && played >= options.levels ? 0 : 1;
  }

  // Declared in this order because destruction goes the other way: renderer, then target, then the
  // SDL session. They stay empty without --screenshots.
  std::optional<platform::SdlSession> sdl;
  std::optional<platform::OffscreenTarget> target;
  std::optional<platform::SceneRenderer> renderer;
  if (!options.screenshots.empty()) {
    std::filesystem::create_directories(options.screenshots);
    sdl.emplace(false);
    target.emplace();
    renderer.emplace(AssetsFolder());
  }
  for (std::int64_t frame = 0; !player.finished(); ++frame) {
    // At 60 steps a second the limit is 54000 frames, or 15 minutes of game time, per requested
    // level, taken as one total: 108000 for --levels 2. The product is 64-bit, so a large --levels
    // does not overflow it.
    if (frame > kFramesPerLevel * options.levels) {
      std::cerr << "demo: the game stopped responding\n";
      return 1;
    }
    world.Step(kStep);
    if (world.failed()) return 1;  // the reason is logged
    if (!pendingShot.empty()) {
      renderer->Draw(world, target->renderer(), target->pixelSize());
      target->WritePng(pendingShot);
      pendingShot.clear();
    }
  }
  if (!player.failure().empty()) {
    std::cerr << "demo: " << player.failure() << "\n";
    return 1;
  }
  if (options.ads) {
    std::cout << fmt::format("ads: {} interstitials closed, {} videos watched ({} for coins)",
                             player.interstitialsClosed(), player.videosWatched(), player.coinVideosWatched())
              << std::endl;
  }
  return 0;
}

const CommandRegistration kDemo{[](CLI::App& app) {
  auto options = std::make_shared<DemoOptions>();
  CLI::App* demo = app.add_subcommand("demo", "Watch a player program solve levels through the real touch path");
  demo->add_option("--levels", options->levels, "How many levels to play")->check(WholeNumber(1));
  demo->add_option("--screenshots", options->screenshots, "Write the screen at the end of each level here");
  demo->add_flag("--window", options->window, "Play in a window, in real time");
  demo->add_flag("--shop", options->shop, "After each win, also buy a random hat when the coins allow");
  demo->add_flag("--ads", options->ads, "After each win, also watch the coin and gift videos when they are loaded");
  // The option belongs to the main command and has to be registered there before this runs,
  // because get_option throws when it finds none.
  const CLI::Option* dataDir = app.get_option("--data-dir");
  return std::pair<CLI::App*, CommandRun>{demo, [options, dataDir] {
                                            // Read at run time, since the count is known only
                                            // after the command line was parsed.
                                            options->ownDataFolder = dataDir->count() > 0;
                                            return RunDemo(*options);
                                          }};
}};

}  // namespace
}  // namespace pinlock::app
