#pragma once

#include <functional>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace pinlock {

// A scene template: builds a new object tree, as a root of the scene, each time it is called.
using ObjectTemplate = std::function<engine::GameObject&(engine::Scene& scene)>;

}  // namespace pinlock
