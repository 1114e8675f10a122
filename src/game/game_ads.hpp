#pragma once

#include <memory>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace pinlock {

class SceneBuilder;
class SimulatedAdNetwork;

// The ads of the game scene. The ad network is the simulated one, set up from the settings.
[[nodiscard]] std::shared_ptr<SimulatedAdNetwork> MakeGameAdNetwork();
// The ad service with its pause by panel; before the interface, whose ad buttons look it up as they wake.
void AddAdService(SceneBuilder& builder, std::shared_ptr<SimulatedAdNetwork> network);
// The canvas over everything that shows the network's ads: the full-screen test ad and the banner.
// Its buttons join the interface's named targets; the banner fills the strip the layout keeps for it.
void BuildAdOverlay(SceneBuilder& builder, std::shared_ptr<SimulatedAdNetwork> network,
                    engine::GameObject& interfaceRoot);

}  // namespace pinlock
