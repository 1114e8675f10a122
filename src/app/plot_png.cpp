/*
 * Builds a private world, steps it once, renders it offscreen and saves the picture, turning a
 * standard exception from these steps into a message and false.
 */
#include "app/plot_png.hpp"

#include <exception>
#include <iostream>

#include "engine/world.hpp"
#include "persistence/data_folder.hpp"
#include "platform/headless/offscreen_target.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_session.hpp"

namespace pinlock::app {

bool WritePlotPng(const std::string& path, std::string_view command, const std::function<void(engine::Scene&)>& build) {
  try {
    engine::World world;
    build(world.CreateScene("Plot"));
    world.Step(1.0f / 60.0f);
    // Declared before the target and the renderer, so it is destroyed after both of them.
    platform::SdlSession sdl(false);
    platform::OffscreenTarget target;
    platform::SceneRenderer renderer(AssetsFolder());
    renderer.Draw(world, target.renderer(), target.pixelSize());
    target.WritePng(path);
    return true;
  } catch (const std::exception& error) {
    std::cerr << command << ": the plot was not written: " << error.what() << "\n";
    return false;
  }
}

}  // namespace pinlock::app
