/*
 * Runs the startup scene: waits, requests the game scene, shows its progress, then asks for the
 * startup scene's removal.
 */
#include "services/loading_controller.hpp"

#include <algorithm>

#include "engine/ui/image.hpp"
#include "engine/world.hpp"

namespace pinlock {

void LoadingController::Awake() { engine::World::Current().StartRoutine(Load(), LifeToken()); }

engine::Routine LoadingController::Load() {
  co_await engine::WaitSeconds{kStartDelaySeconds};
  m_async = SceneLoading::LoadSceneAsync(kGameScene, LoadSceneMode::Additive);
  // Subscribing after the request misses nothing, because the request is only queued and the scene
  // is finished in a later SceneLoading::Update.
  m_loaded = SceneLoading::sceneLoaded().Subscribe([this](const SceneLoaded& e) { sceneLoaded(e.scene, e.mode); });
}

void LoadingController::Update() {
  // There is no operation until the pause ends.
  if (m_async && m_loader != nullptr) m_loader->fillAmount = std::clamp(m_async->progress(), 0.0f, 1.0f);
}

void LoadingController::sceneLoaded(engine::Scene* /*scene*/, LoadSceneMode /*mode*/) {
  // The first notification ends the loading, whichever scene it names.
  m_loaded.Unsubscribe();
  (void)SceneLoading::UnloadSceneAsync(kStartupScene);
}

}  // namespace pinlock
