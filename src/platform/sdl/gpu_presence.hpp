#pragma once

namespace platform {

// Whether this process can reach a graphics processor. Where it cannot, SDL's GL renderer runs on a software
// rasteriser that takes longer to load than the rest of the start-up together and draws no faster than SDL's
// own software renderer, so the window asks for that one instead (hints from the environment still win).
// On Linux: a render node (or the proprietary driver's control device) this process may open; elsewhere yes.
[[nodiscard]] bool ProcessCanReachGpu();

// Asks SDL for its software renderer over the window's own framebuffer unless ProcessCanReachGpu(); call it
// before the window is made.
void PreferSoftwareRendererWithoutGpu();

}  // namespace platform
