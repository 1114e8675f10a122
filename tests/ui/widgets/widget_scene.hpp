#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"
#include "ui/widgets/object_visibility.hpp"

namespace widgets_tests {

// A 720 x 1280 canvas with one panel: the panel object carries the visibility, its content is a
// full-screen child, and `element` a 200 x 100 rectangle centred on the screen inside the content.
struct WidgetScene {
  engine::World world;
  engine::Scene& scene = world.CreateScene("widgets");
  engine::GameObject& canvas = MakeCanvas();
  engine::GameObject& panel = MakeUi(canvas, "panel", true);
  engine::GameObject& content = MakeUi(panel, "content", true);
  engine::GameObject& element = MakeUi(content, "element", false);
  pinlock::ObjectVisibility* visibility = nullptr;

  pinlock::ObjectVisibility& AddVisibility(pinlock::ObjectVisibility::Settings settings = {}) {
    settings.content = &content;
    visibility = &panel.AddComponent<pinlock::ObjectVisibility>(settings);
    return *visibility;
  }

  void Step(int frames = 1) { testing_support::StepFrames(world, frames); }
  // Steps until the condition holds; the number of frames it took, or -1 after `limit` frames.
  int FramesUntil(const std::function<bool()>& condition, int limit = 600) {
    for (int frames = 0; frames <= limit; ++frames) {
      if (condition()) return frames;
      Step();
    }
    return -1;
  }

 private:
  engine::GameObject& MakeCanvas() {
    engine::GameObject& object = scene.CreateObject("canvas");
    object.AddComponent<engine::Canvas>();
    return object;
  }
  static engine::GameObject& MakeUi(engine::GameObject& parent, const std::string& name, bool stretch) {
    engine::GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    if (stretch) {
      rect.Stretch();
    } else {
      rect.SetCentered({0.0f, 0.0f}, {200.0f, 100.0f});
    }
    return object;
  }
};

}  // namespace widgets_tests
