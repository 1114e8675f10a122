/*
 * Builds scenes from their registered steps, either at once or spread over frames, and unloads
 * them again. The static calls forward to the world's SceneLoading instance; the asynchronous ones
 * only queue work, which Update carries out. A scene enters loaded_ once it is completely built,
 * and unloading and Single mode look only there.
 */
#include "services/loading_scenes.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace pinlock {

engine::GameObject& SceneBuilder::Root(std::string name) {
  engine::GameObject& object = scene_->CreateObject(std::move(name));
  object.SetActive(false);
  roots_.push_back(&object);
  return object;
}

void SceneBuilder::ActivateAll() {
  // The list is emptied before any root wakes, so a second call does nothing and a root added
  // during waking does not disturb this loop.
  for (engine::GameObject* root : std::exchange(roots_, {})) {
    if (!root->IsDestroyed()) root->SetActive(true);
  }
}

namespace {

SceneLoading& RequireLoading() {
  SceneLoading* loading = SceneLoading::Instance();
  if (loading == nullptr) throw std::logic_error("no scene loading in the world");
  return *loading;
}

}  // namespace

engine::Scene* SceneLoading::LoadScene(std::int32_t buildIndex) { return RequireLoading()._LoadScene(buildIndex); }

std::shared_ptr<AsyncOperation> SceneLoading::LoadSceneAsync(std::int32_t buildIndex, LoadSceneMode mode) {
  return RequireLoading()._LoadSceneAsync(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneLoading::UnloadSceneAsync(std::int32_t buildIndex) {
  return RequireLoading()._UnloadSceneAsync(buildIndex);
}

engine::Observable<SceneLoaded> SceneLoading::sceneLoaded() { return RequireLoading().sceneLoaded_.AsObservable(); }

// Throws for an index outside m_builds, so callers check it before they create or queue anything.
const SceneBuild& SceneLoading::Build(std::int32_t buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<std::int32_t>(m_builds.size())) {
    throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
  }
  return m_builds[static_cast<std::size_t>(buildIndex)];
}

// Unlike a background load, this returns a finished scene and does not notify the sceneLoaded
// subscribers.
engine::Scene* SceneLoading::_LoadScene(std::int32_t buildIndex) {
  const SceneBuild& build = Build(buildIndex);
  engine::Scene& scene = engine::World::Current().CreateScene(build.name);
  SceneBuilder builder(scene);
  for (const auto& step : build.steps) step(builder);
  builder.ActivateAll();
  for (const auto& after : build.afterLoad) after(scene);
  loaded_.emplace_back(buildIndex, &scene);
  return &scene;
}

std::shared_ptr<AsyncOperation> SceneLoading::_LoadSceneAsync(std::int32_t buildIndex, LoadSceneMode mode) {
  const SceneBuild& build = Build(buildIndex);
  auto operation = std::make_shared<AsyncOperation>();
  // The empty scene exists from the request on, and the operation points to it before any step has
  // run.
  engine::Scene& scene = engine::World::Current().CreateScene(build.name);
  operation->scene_ = &scene;
  loading_.push_back({buildIndex, mode, operation, std::make_unique<SceneBuilder>(scene)});
  return operation;
}

std::shared_ptr<AsyncOperation> SceneLoading::_UnloadSceneAsync(std::int32_t buildIndex) {
  (void)Build(buildIndex);
  auto operation = std::make_shared<AsyncOperation>();
  unloading_.push_back({buildIndex, operation});
  return operation;
}

void SceneLoading::Update() {
  // Unloads asked for during this frame wait for the next: the startup scene, told in the frame the game
  // scene comes in, is drawn once more, with its bar full, over the scene that replaces it.
  auto unloading = std::exchange(unloading_, {});
  // A scene is built over kBuildFrames frames, its steps shared out evenly; it comes in the frame its last
  // step ran.
  for (std::size_t i = 0; i < loading_.size();) {
    Loading& loading = loading_[i];
    const auto& steps = Build(loading.buildIndex).steps;
    // Rounds up so that the steps fit into the frames: five steps over two frames run as three,
    // then two. With no steps this is 0 and the scene finishes at its first update.
    const std::size_t perFrame = (steps.size() + kBuildFrames - 1) / kBuildFrames;
    bool failed = false;
    for (std::size_t ran = 0; ran < perFrame && loading.next < steps.size() && !failed; ++ran) {
      failed = !BuildStep(loading, [&] { steps[loading.next](*loading.builder); });
      ++loading.next;
      // Dividing by one more than the step count leaves the last part for Finish: after all of
      // five steps the bar stands at 5/6.
      loading.operation->progress_ = static_cast<float>(loading.next) / static_cast<float>(steps.size() + 1);
    }
    if (failed) {
      // Erasing moves the next load into slot i, so i is not advanced.
      loading_.erase(loading_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (loading.next < steps.size()) {
      ++i;
      continue;
    }
    // The entry leaves the queue before Finish runs, because waking objects and subscribers may
    // request further loads and so change loading_.
    Loading done = std::move(loading);
    loading_.erase(loading_.begin() + static_cast<std::ptrdiff_t>(i));
    Finish(done);
  }

  for (Unloading& u : unloading) {
    // Only the first loaded scene with this index goes. If there is none, the operation still
    // completes, with a null scene.
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
      if (it->first != u.buildIndex) continue;
      u.operation->scene_ = it->second;
      engine::World::Current().UnloadScene(*it->second);
      loaded_.erase(it);
      break;
    }
    u.operation->progress_ = 1.0f;
    u.operation->done_ = true;
  }
}

// A step that throws a std::exception costs the whole scene: it is unloaded and the world is told
// to fail with the scene's name and the reason.
bool SceneLoading::BuildStep(const Loading& loading, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    // Half a scene would play wrong or not at all (a board without its ads, a panel without its
    // buttons): the run stops and says why instead.
    engine::World::Current().UnloadScene(*loading.operation->scene_);
    engine::World::Current().Fail("the scene \"" + Build(loading.buildIndex).name +
                                  "\" could not be built: " + e.what());
    return false;
  }
}

// In Single mode the other scenes are unloaded before the new roots wake. The new scene is not in
// loaded_ yet, so the loop passes it by.
void SceneLoading::Finish(Loading& loading) {
  engine::Scene* scene = loading.operation->scene_;
  if (loading.mode == LoadSceneMode::Single) {
    for (auto& [index, other] : loaded_) engine::World::Current().UnloadScene(*other);
    loaded_.clear();
  }
  loading.builder->ActivateAll();
  for (const auto& after : Build(loading.buildIndex).afterLoad) {
    // After a failure the operation never becomes done and nobody is notified.
    if (!BuildStep(loading, [&] { after(*scene); })) return;
  }
  loaded_.emplace_back(loading.buildIndex, scene);
  loading.operation->progress_ = 1.0f;
  loading.operation->done_ = true;
  // Comes last, so that subscribers find the operation done and the scene recorded as loaded.
  sceneLoaded_.OnNext({scene, loading.mode});
}

}  // namespace pinlock
