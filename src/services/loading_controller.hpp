#pragma once

#include <memory>

#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "services/loading_scenes.hpp"

namespace engine {
class Image;
}

namespace pinlock {

// The startup scene's behaviour: after a short pause it loads the game scene on top, fills the bar
// with the load's progress, and removes the startup scene once the game scene is in. The pause counts
// from when the controller first becomes active, with its scene, before the first frame.
class LoadingController final : public engine::Component {
 public:
  static constexpr double kStartDelaySeconds = 0.25;
  static constexpr std::int32_t kStartupScene = 0;
  static constexpr std::int32_t kGameScene = 1;

  engine::Image* m_loader = nullptr;  // the bar, a fillable image
  std::shared_ptr<AsyncOperation> m_async;

  void sceneLoaded(engine::Scene* scene, LoadSceneMode mode);

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Routine Load();

  engine::Subscription m_loaded;
};

}  // namespace pinlock
