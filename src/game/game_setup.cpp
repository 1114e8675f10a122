#include "game/game_setup.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "game/game_data_check.hpp"
#include "game/game_scene.hpp"
#include "services/loading_scenes.hpp"

namespace pinlock {

void BuildStartScene(engine::World& world) {
  BuildStartScene(world, std::make_shared<const DesignData>(LoadDesignData(DefaultDesignDataPath())));
}

void BuildStartScene(engine::World& world, std::shared_ptr<const DesignData> design) {
  CheckGameData();
  // Scene loading outlives every game scene, so it has a scene of its own.
  engine::Scene& keep = world.CreateScene("Scene Loading");
  auto& loading = keep.CreateObject("Scene Loading").AddComponent<SceneLoading>();
  loading.m_builds = {LoadingSceneBuild(design), GameSceneBuild(design)};
  (void)SceneLoading::LoadScene(0);
}

}  // namespace pinlock
