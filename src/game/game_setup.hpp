#pragma once

namespace engine {
class World;
}

namespace pinlock {

// Builds the scene the game starts in.
void BuildStartScene(engine::World& world);

}  // namespace pinlock
