/*
 * Builds a small board scene for tests out of code-made templates, so that stores, pin pool,
 * camera and touch input work together without the game's real assets. SetUp assembles the board
 * while it is switched off and turns it on once its parts are wired. A test then adds the offered
 * row or the lines it needs, starts a level through the store and steps frames for the state to
 * reach the scene. Touches take the way of a player's: a trigger's world position is projected
 * through the camera and pushed as a screen point. The query helpers read the scene, the pool and
 * the store afresh on each call.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "board/camera_fov_placement.hpp"
#include "board/grid_size.hpp"
#include "board/guess_line_renderer.hpp"
#include "board/line_renderer.hpp"
#include "board/pin.hpp"
#include "board/pin_animation_controller.hpp"
#include "board/pin_grid_renderer.hpp"
#include "board/pin_pool.hpp"
#include "board/pin_target_controller.hpp"
#include "board/pin_trigger.hpp"
#include "board/tap_queue.hpp"
#include "board/touch_input.hpp"
#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/render/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "services/vibration_service.hpp"
#include "support/frames.hpp"
#include "support/store_scene.hpp"

namespace board_test {

using testing_support::kFrame;

// The id is captured by value, so the returned factory stays valid after this call and can be run
// for as many copies as are wanted.
inline pinlock::ObjectTemplate PinTemplate(std::int32_t id) {
  return [id](engine::Scene& scene) -> engine::GameObject& {
    auto& object = scene.CreateObject("Pin " + std::to_string(id));
    object.AddComponent<pinlock::Pin>().m_id = id;
    object.AddComponent<engine::MeshRenderer>();
    return object;
  };
}

// The offset is half the width to the right and half the 0.3 height down. For a width of 3 that is
// {1.5, -0.15, 0}, so a shape centred on its own origin would run from x = 0 to 3 with its top at
// y = 0.
inline pinlock::MeshAsset Mesh(float width) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->shape = engine::Mesh::Shape::Tray;
  mesh->size = {width, 0.3f, 1.4f};
  return {mesh, {width / 2.0f, -0.15f, 0.0f}, engine::Color{}};
}

// The collider is a unit cube, the area a projected touch has to hit, and it is in place before
// the trigger component is added.
inline pinlock::ObjectTemplate TriggerTemplate() {
  return [](engine::Scene& scene) -> engine::GameObject& {
    auto& object = scene.CreateObject("Trigger");
    object.AddComponent<engine::BoxCollider>().size = {1.0f, 1.0f, 1.0f};
    object.AddComponent<pinlock::PinTrigger>();
    return object;
  };
}

// Each cell takes 1.5 of width, the same step as the fixture's m_offsetCell: a line of 4 cells
// gets a mesh 6 wide. Change both together. Lines with more than `largest` cells have no entry.
inline pinlock::ObjectTemplate LineTemplate(std::int32_t largest = 10) {
  return [largest](engine::Scene& scene) -> engine::GameObject& {
    auto& object = scene.CreateObject("Line");
    auto& mesh = object.CreateChild("Mesh");
    auto& line = object.AddComponent<pinlock::LineRenderer>();
    line.m_meshFilter = &mesh.AddComponent<engine::MeshRenderer>();
    for (std::int32_t n = 1; n <= largest; ++n) line.m_entries.push_back({n, Mesh(1.5f * static_cast<float>(n))});
    return object;
  };
}

// The game scene's board half, with small templates: stores, geometry, pool, camera and input.
class BoardTest : public testing_support::StoreSceneTest {
 protected:
  // Pin ids run from 1 to this number. 0 is never given to a kind, which lets PinsInUse take it to
  // mean all of them.
  static constexpr std::int32_t kKinds = 8;
  static constexpr std::int32_t kCopies = 40;

  BoardTest() : StoreSceneTest("board-test-device") {}

  // The board goes on as the very last step, after the pool has its templates and the input its
  // camera, so that no component starts with half of its settings.
  void SetUp() override {
    Restart();
    auto& board = Inactive("Board");
    gridSize_ = &board.AddComponent<pinlock::GridSize>();
    gridSize_->m_offsetCell = {1.5f, 0.0f, 0.0f};
    board.AddComponent<pinlock::PinAnimationController>();
    board.AddComponent<pinlock::PinTargetController>();
    pool_ = &board.AddComponent<pinlock::PinPool>();
    for (std::int32_t id = 1; id <= kKinds; ++id) pool_->m_pin.push_back(PinTemplate(id));
    pool_->m_copy = kCopies;

    auto& cameraObject = scene->CreateObject("Camera");
    // From 20 up and 14 back, tilted down by 60 degrees, the middle of the view meets the plane y
    // = 0 after about 11.5 along z, near z = -2.5. Moving the camera shifts what is in view, the
    // offered row at z = -8 included.
    cameraObject.transform().localPosition = {0.0f, 20.0f, -14.0f};
    cameraObject.transform().localRotation = glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0));
    camera_ = &cameraObject.AddComponent<engine::Camera>();
    camera_->fieldOfView = 60.0f;
    board.AddComponent<pinlock::TapQueue>();
    input_ = &board.AddComponent<pinlock::TouchInput>();
    input_->m_camera = camera_;
    board.SetActive(true);
  }

  void AddStores(engine::GameObject& stores) override {
    stores.AddComponent<pinlock::MasterDux>();
    // The recorder is shared with the service, so a test can read from haptics_ what the game
    // asked of it.
    haptics_ = std::make_shared<pinlock::HapticsRecorder>();
    stores.AddComponent<pinlock::VibrationService>(haptics_);
  }

  // A root object that stays off until its components' scene settings are in.
  engine::GameObject& Inactive(const std::string& name) {
    auto& object = scene->CreateObject(name);
    object.SetActive(false);
    return object;
  }

  // The offered row at the bottom of the board, with trays for 1 to 11 pins.
  pinlock::GuessLineRenderer& AddOfferedRow() {
    auto& tray = scene->CreateObject("Tray");
    auto& object = Inactive("Offered");
    auto& row = object.AddComponent<pinlock::GuessLineRenderer>();
    row.m_startPos = {0.5f, 0.0f, -8.0f};
    row.m_space = 1.0f;
    row.m_triggerTemplate = TriggerTemplate();
    row.m_meshFilter = &tray.AddComponent<engine::MeshRenderer>();
    // A tray for n pins is n wide, in step with m_space of 1: 3 pins get a tray of 3. If the
    // spacing changes, the widths have to follow.
    for (std::int32_t n = 1; n <= 11; ++n) row.m_entries.push_back({n, Mesh(static_cast<float>(n))});
    object.SetActive(true);
    return row;
  }

  pinlock::PinGridRenderer& AddLines() {
    auto& object = Inactive("Lines");
    auto& grid = object.AddComponent<pinlock::PinGridRenderer>();
    // The default template has meshes for 1 to 10 cells, so a level started with these lines
    // should stay within that range.
    grid.m_lineTemplate = LineTemplate();
    object.SetActive(true);
    return grid;
  }

  // Starts a level as the level controller does; everything is published at the next frame.
  void StartLevel(std::int32_t lines, std::int32_t cells, pinlock::PinList guess, pinlock::PinList code) {
    // The pool is reset before the new level's state is dispatched, and the grid's size goes last,
    // after code and guess.
    pinlock::PinPool::Reset();
    pinlock::MasterDux::Dispatch(pinlock::PinPlaceReducer::ActionCreator::SetCode(std::move(code)));
    pinlock::MasterDux::Dispatch(pinlock::PinPlaceReducer::ActionCreator::SetGuess(std::move(guess)));
    pinlock::MasterDux::Dispatch(pinlock::PinPlaceReducer::ActionCreator::SetPinGrid(lines, cells));
  }

  [[nodiscard]] std::vector<pinlock::PinTrigger*> Triggers() const {
    std::vector<pinlock::PinTrigger*> out;
    // The same vector is passed for each root and gathers the finds of all of them. Destroyed
    // objects can still hang in the tree, so they are sorted out afterwards.
    for (engine::GameObject* root : scene->RootObjects()) root->GetComponentsInChildren(out);
    std::erase_if(out, [](pinlock::PinTrigger* t) { return t->gameObject().IsDestroyed(); });
    return out;
  }

  [[nodiscard]] std::vector<pinlock::LineRenderer*> Lines() const {
    std::vector<pinlock::LineRenderer*> out;
    for (engine::GameObject* root : scene->RootObjects()) root->GetComponentsInChildren(out);
    std::erase_if(out, [](pinlock::LineRenderer* l) { return l->gameObject().IsDestroyed(); });
    return out;
  }

  // Pins shown on the board (or on their way), of one kind or of all.
  [[nodiscard]] std::vector<pinlock::Pin*> PinsInUse(std::int32_t id = 0) const {
    // Goes through the pool and not the scene tree, and counts a pin as used when its own object
    // is switched on. The order follows the pool's map, so tests should not rely on it.
    std::vector<pinlock::Pin*> out;
    for (const auto& [kind, data] : pool_->m_poolData) {
      if (id != 0 && kind != id) continue;
      for (pinlock::Pin* pin : data->list) {
        if (pin->gameObject().activeSelf()) out.push_back(pin);
      }
    }
    return out;
  }

  // Refers to the grid the store holds at the moment of the call; ask again after a dispatch and a
  // frame instead of keeping the reference.
  [[nodiscard]] const pinlock::Grid& Board() const { return *pinlock::MasterDux::State()->grid; }

  // Where a touch lands on the trigger as the camera shows it.
  [[nodiscard]] glm::vec2 ScreenPointOf(const glm::vec3& world) const {
    // Uses the input's own viewport, so that the projection here and the game's reading of the
    // touch agree. The depth is dropped.
    const glm::vec3 p = camera_->WorldToScreenPoint(world, input_->m_viewport);
    return {p.x, p.y};
  }
  // The touch is only queued; a frame has to be stepped before the game can react to it.
  void TouchAt(glm::vec2 screen) { world->input().PushTouchStart({screen, 0}); }
  void Touch(const pinlock::PinTrigger& trigger) { TouchAt(ScreenPointOf(trigger.transform().position())); }

  // These point to components that the scene owns. They are set in SetUp and must not be used once
  // that scene is gone.
  pinlock::GridSize* gridSize_ = nullptr;
  pinlock::PinPool* pool_ = nullptr;
  pinlock::TouchInput* input_ = nullptr;
  engine::Camera* camera_ = nullptr;
  std::shared_ptr<pinlock::HapticsRecorder> haptics_;
};

}  // namespace board_test
