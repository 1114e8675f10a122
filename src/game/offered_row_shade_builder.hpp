#pragma once

namespace engine {
class Camera;
}

namespace pinlock {

class SceneBuilder;

// The shade over the offered row while it cannot be touched, on a canvas of its own over the board
// and under the interface.
void BuildOfferedRowShade(SceneBuilder& builder, engine::Camera& camera);

}  // namespace pinlock
