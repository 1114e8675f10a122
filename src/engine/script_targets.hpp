#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/rx/subscription.hpp"

namespace engine {

class World;

// Named things a play script can touch ("touch-pin 3", "touch-button play"). The game registers how
// to find each kind; a script names the kind and passes its argument. A world target is a point in
// the 3D scene, touched where the live camera shows it; a canvas target is a point on the UI canvas.
// One kind is built in unless the game registers its own: "ui", the centre of the top-most active UI
// element (an object with a RectTransform) of that name.
class ScriptTargets {
 public:
  using WorldResolver = std::function<std::optional<glm::vec3>(const std::string& argument)>;
  using CanvasResolver = std::function<std::optional<glm::vec2>(const std::string& argument)>;

  // The registration lasts as long as the returned subscription (hand it to the registering component
  // with AddTo). A later registration of the same name replaces the earlier one.
  [[nodiscard]] static Subscription RegisterWorld(const std::string& name, WorldResolver resolve);
  [[nodiscard]] static Subscription RegisterCanvas(const std::string& name, CanvasResolver resolve);
  [[nodiscard]] static bool Has(const std::string& name);

  struct Resolved {
    std::optional<glm::vec2> point;  // canvas pixels
    std::string error;               // why there is no point
  };
  // Where to touch target `name` with `argument` on a canvas of `viewport` pixels.
  [[nodiscard]] static Resolved Resolve(const World& world, const std::string& name, const std::string& argument,
                                        glm::vec2 viewport);
};

}  // namespace engine
