// `pinlock capture --hats DIR`: transparent pictures of the character, one per hat and one per
// animal, for the shop's cells and the store listings. `pinlock capture --icons DIR`: the home-screen
// icons of the browser build. Runs without a display and without the save.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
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
#include "design/design_data.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/data_folder.hpp"
#include "platform/headless/offscreen_capture.hpp"
#include "platform/sdl/sdl_session.hpp"

namespace pinlock::app {
namespace {

// Returned for load errors, a folder that cannot be made and a picture that fails alike.
constexpr int kBadData = 1;
constexpr float kStep = 1.0f / 60.0f;

struct CaptureOptions {
  std::string hats;
  std::string icons;
  int size = 512;
};

// The icons' character wears the crown.
constexpr Hat kIconHat = Hat::hat3Crown;
// A maskable icon may be cut to any shape that keeps the circle of 80 % of its side: the character
// keeps to the middle 60 %.
constexpr double kMaskableShare = 0.6;

// Two frames: the views apply what they were told, and the parts they replaced are gone.
void Settle(engine::World& world) {
  world.Step(kStep);
  world.Step(kStep);
}

// The character on the game's background colour, opaque: icon-192.png, icon-512.png and
// icon-maskable-512.png.
void WriteIcons(engine::World& world, Studio& studio, const std::filesystem::path& folder, engine::Color background) {
  engine::SceneCapture& capture = *engine::SceneCapture::Current();
  studio.FrameHat(kIconHat);
  Settle(world);
  const auto write = [&](engine::RgbaImage image, const std::string& name) {
    // Averaging the oversampled render can leave the odd edge pixel a shade short of opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    const std::filesystem::path file = folder / name;
    capture.WritePng(image, file);
    std::cout << file.string() << "\n";
  };
  for (const int size : {192, 512}) {
    write(capture.Render(world, *studio.camera, background, {size, size}), fmt::format("icon-{}.png", size));
  }
  constexpr int kSide = 512;
  const int inner = static_cast<int>(kSide * kMaskableShare);
  const engine::RgbaImage middle = capture.Render(world, *studio.camera, background, {inner, inner});
  engine::RgbaImage full(kSide, kSide);
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  const std::uint8_t fill[4] = {byte(background.r), byte(background.g), byte(background.b), 255};
  const int offset = (kSide - inner) / 2;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const bool inside = x >= offset && y >= offset && x < offset + inner && y < offset + inner;
      const std::uint8_t* from = inside ? middle.At(x - offset, y - offset) : fill;
      std::copy(from, from + 4, full.At(x, y));
    }
  }
  write(full, "icon-maskable-512.png");
}

int RunCapture(const CaptureOptions& options) {
  const std::filesystem::path folder(options.icons.empty() ? options.hats : options.icons);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "pinlock capture: cannot make " << folder.string() << ": " << error.message() << "\n";
    return kBadData;
  }
  Catalogue catalogue;
  std::shared_ptr<const ModelLibrary> models;
  engine::Color background;
  try {
    catalogue = Catalogue::LoadGameData();
    models = std::make_shared<const ModelLibrary>(ModelLibrary::LoadGameData());
    if (!options.icons.empty()) background = LoadDesignData(DefaultDesignDataPath()).camera.background;
  } catch (const std::exception& e) {
    std::cerr << "pinlock capture: " << e.what() << "\n";
    return kBadData;
  }
  const platform::SdlSession sdl(false);
  const engine::SceneCapture::Installation capture(std::make_shared<platform::OffscreenCapture>(AssetsFolder()));
  engine::World world;
  Studio studio = BuildStudio(world.CreateScene("Studio"), std::move(catalogue), models);

  if (!options.icons.empty()) {
    try {
      WriteIcons(world, studio, folder, background);
    } catch (const std::exception& e) {
      std::cerr << "pinlock capture: " << e.what() << "\n";
      return kBadData;
    }
    return 0;
  }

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
  // One of the two.
  CLI::Option_group* what = command->add_option_group("what");
  what->add_option("--hats", options->hats, "The folder to write them to (made when missing)");
  what->add_option("--icons", options->icons,
                   "Write the browser build's home-screen icons to this folder instead (made when missing)");
  what->require_option(1);
  command->add_option("--size", options->size, "Width and height of each picture in pixels")
      ->check(WholeNumber(16, 4096));
  return std::pair<CLI::App*, CommandRun>{command, [options] { return RunCapture(*options); }};
}};

}  // namespace
}  // namespace pinlock::app
