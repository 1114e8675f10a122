// `pinlock capture --hats DIR`: transparent pictures of the character, one per hat and one per
// animal, for the shop's cells and the store listings. Runs without a display and without the save.
#include <fmt/format.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/command_registry.hpp"
#include "app/number_option.hpp"
#include "app/studio_scene.hpp"
#include "collection/catalogue.hpp"
#include "collection/model_library.hpp"
#include "debug/capture_screenshot.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/data_folder.hpp"
#include "platform/headless/offscreen_capture.hpp"
#include "platform/sdl/sdl_session.hpp"

namespace pinlock::app {
namespace {

constexpr int kBadData = 1;
constexpr float kStep = 1.0f / 60.0f;

struct CaptureOptions {
  std::string hats;
  int size = 512;
};

// Two frames: the views apply what they were told, and the parts they replaced are gone.
void Settle(engine::World& world) {
  world.Step(kStep);
  world.Step(kStep);
}

int RunCapture(const CaptureOptions& options) {
  const std::filesystem::path folder(options.hats);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "pinlock capture: cannot make " << folder.string() << ": " << error.message() << "\n";
    return kBadData;
  }
  Catalogue catalogue;
  std::shared_ptr<const ModelLibrary> models;
  try {
    catalogue = Catalogue::LoadGameData();
    models = std::make_shared<const ModelLibrary>(ModelLibrary::LoadGameData());
  } catch (const std::exception& e) {
    std::cerr << "pinlock capture: " << e.what() << "\n";
    return kBadData;
  }
  const platform::SdlSession sdl(false);
  const engine::SceneCapture::Installation capture(std::make_shared<platform::OffscreenCapture>(AssetsFolder()));
  engine::World world;
  Studio studio = BuildStudio(world.CreateScene("Studio"), std::move(catalogue), models);

  int written = 0;
  const auto shoot = [&](const std::string& name) {
    const std::filesystem::path file = folder / (name + ".png");
    Settle(world);
    CaptureScreenshot::CaptureTransparentScreenshot(*studio.camera, options.size, options.size, file);
    std::cout << file.string() << "\n";
    ++written;
  };
  try {
    for (const Hat hat : ALL_HATS) {
      studio.FrameHat(hat);
      shoot("hat-" + MemberName(hat));
    }
    for (const AnimalId animal : ALL_ANIMALS) {
      studio.FrameAnimal(animal);
      shoot("animal-" + MemberName(animal));
    }
  } catch (const std::exception& e) {
    std::cerr << "pinlock capture: " << e.what() << "\n";
    return kBadData;
  }
  std::cerr << fmt::format("pinlock capture: {} pictures in {}\n", written, folder.string());
  return 0;
}

const CommandRegistration kCapture{[](CLI::App& app) {
  auto options = std::make_shared<CaptureOptions>();
  CLI::App* command =
      app.add_subcommand("capture", "Write transparent PNG pictures of the character, one per hat and per animal");
  command->add_option("--hats", options->hats, "The folder to write them to (made when missing)")->required();
  command->add_option("--size", options->size, "Width and height of each picture in pixels")
      ->check(WholeNumber(16, 4096));
  return std::pair<CLI::App*, CommandRun>{command, [options] { return RunCapture(*options); }};
}};

}  // namespace
}  // namespace pinlock::app
