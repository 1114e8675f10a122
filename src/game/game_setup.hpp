#pragma once

#include <memory>

#include "design/design_data.hpp"

namespace engine {
class World;
}

namespace pinlock {

// Builds the scene the game starts in: the loading screen, which loads the game scene. The designer
// data comes from DefaultDesignDataPath(); DataFileError when it is wrong. Every other data file
// is checked first (CheckGameData), so a bad one throws here, before the first frame.
void BuildStartScene(engine::World& world);
void BuildStartScene(engine::World& world, std::shared_ptr<const DesignData> design);

}  // namespace pinlock
