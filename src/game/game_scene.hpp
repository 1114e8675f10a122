#pragma once

#include <memory>

#include "design/design_data.hpp"
#include "services/loading_scenes.hpp"

namespace pinlock {

// The game scene, built from the designer data in a few steps (one per frame while loading): the
// stores of record and the state stores first, since the first state reads the save, then the camera
// and board, the pin pool, the board views, and the level flow last, which starts the stored level.
[[nodiscard]] SceneBuild GameSceneBuild(std::shared_ptr<const DesignData> design);

// The startup scene: a loading bar over the game's colours.
[[nodiscard]] SceneBuild LoadingSceneBuild(std::shared_ptr<const DesignData> design);

}  // namespace pinlock
