#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene.hpp"

namespace pinlock::app {

// Builds a plot's canvas in a scene of its own and writes one frame of it, drawn offscreen, to `path`.
// A failure is reported on the error stream as "<command>: the plot was not written: ..." and gives false.
bool WritePlotPng(const std::string& path, std::string_view command, const std::function<void(engine::Scene&)>& build);

}  // namespace pinlock::app
