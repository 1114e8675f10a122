#pragma once

#include "design/design_data.hpp"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace pinlock {

class SceneBuilder;

// The guided first level over the board: the tutorial controller with its script, one pointing
// finger per pin kind the script uses, the hint shown while the first line is played and the message
// about the marks. Nothing is built when the design data has no tutorial. Draws under the interface
// canvas, so the panels cover it.
engine::GameObject* BuildTutorial(SceneBuilder& builder, const DesignData& design, engine::Camera& camera);

}  // namespace pinlock
