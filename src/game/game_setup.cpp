#include "game/game_setup.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace pinlock {

void BuildStartScene(engine::World& world) {
  engine::Scene& scene = world.CreateScene("Game");
  engine::GameObject& camera = scene.CreateObject("Main Camera");
  camera.transform().localPosition = {0.0f, 0.0f, -10.0f};
  camera.AddComponent<engine::Camera>();
}

}  // namespace pinlock
