#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/subject.hpp"
#include "engine/scene_singleton.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace pinlock {

enum class LoadSceneMode : std::int32_t { Single = 0, Additive = 1 };

// Builds one scene's objects. Roots made here stay switched off until the whole scene is built, then
// come on together in the order they were made, so components meet a complete scene when they wake.
class SceneBuilder {
 public:
  explicit SceneBuilder(engine::Scene& scene) : scene_(&scene) {}
  [[nodiscard]] engine::Scene& scene() const noexcept { return *scene_; }
  // A new root object, off until the scene is activated.
  engine::GameObject& Root(std::string name);
  void ActivateAll();

 private:
  engine::Scene* scene_;
  std::vector<engine::GameObject*> roots_;
};

// A scene the game can load by build index: its name and the steps that build it, shared out over the
// frames of a background load.
// `afterLoad` runs once the scene's roots are on, in the frame the scene comes in, before anyone is
// told: for builders that make live objects and need the scene's singletons awake.
struct SceneBuild {
  std::string name;
  std::vector<std::function<void(SceneBuilder&)>> steps;
  std::vector<std::function<void(engine::Scene&)>> afterLoad;
};

// The progress of a background scene load or unload.
class AsyncOperation {
 public:
  // 0 to 1; 1 once done.
  [[nodiscard]] float progress() const noexcept { return progress_; }
  [[nodiscard]] bool isDone() const noexcept { return done_; }
  [[nodiscard]] engine::Scene* scene() const noexcept { return scene_; }

 private:
  friend class SceneLoading;
  float progress_ = 0.0f;
  bool done_ = false;
  engine::Scene* scene_ = nullptr;
};

struct SceneLoaded {
  engine::Scene* scene = nullptr;
  LoadSceneMode mode = LoadSceneMode::Additive;
};

// Loads and unloads the game's scenes by build index over kBuildFrames frames, and tells when a scene is in.
// It lives in a scene of its own that is never unloaded.
class SceneLoading final : public engine::SceneSingleton<SceneLoading> {
 public:
  // Two frames: a bar that follows the load is seen part way, and the game scene, asked for at 0.25 s, is
  // in by the next frame, so its board takes touches from 0.30 s.
  static constexpr std::size_t kBuildFrames = 2;

  std::vector<SceneBuild> m_builds;  // by build index

  // Builds the scene in full now (the first scene of the run).
  static engine::Scene* LoadScene(std::int32_t buildIndex);
  // Starts building the scene in the background; Single unloads every other game scene once it is in.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::int32_t buildIndex, LoadSceneMode mode);
  // Unloads the loaded scene of that build index at the next frame.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::int32_t buildIndex);
  // A scene has finished loading and its objects are on.
  [[nodiscard]] static engine::Observable<SceneLoaded> sceneLoaded();

  [[nodiscard]] engine::Scene* _LoadScene(std::int32_t buildIndex);
  [[nodiscard]] std::shared_ptr<AsyncOperation> _LoadSceneAsync(std::int32_t buildIndex, LoadSceneMode mode);
  [[nodiscard]] std::shared_ptr<AsyncOperation> _UnloadSceneAsync(std::int32_t buildIndex);

 protected:
  void Update() override;

 private:
  struct Loading {
    std::int32_t buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;
    std::unique_ptr<SceneBuilder> builder;
    std::size_t next = 0;
  };
  struct Unloading {
    std::int32_t buildIndex;
    std::shared_ptr<AsyncOperation> operation;
  };

  [[nodiscard]] const SceneBuild& Build(std::int32_t buildIndex) const;
  // Runs one build or after-load step; false when it threw, the scene is gone and the run stopped.
  bool BuildStep(const Loading& loading, const std::function<void()>& step);
  void Finish(Loading& loading);

  std::vector<Loading> loading_;
  std::vector<Unloading> unloading_;
  std::vector<std::pair<std::int32_t, engine::Scene*>> loaded_;
  engine::Subject<SceneLoaded> sceneLoaded_;
};

}  // namespace pinlock
