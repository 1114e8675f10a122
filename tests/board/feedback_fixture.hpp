/*
 * Base fixture for tests of the board's feedback. SetUp starts a new run, wakes the board geometry
 * and then builds the feedback from Design(), while AddStores supplies the store and a haptics
 * recorder. Tests drive it by dispatching level and pin actions, step frames to publish them, and
 * read the results from the indicator pool and the recorder.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "board/feedback_setup.hpp"
#include "board/grid_size.hpp"
#include "board/indicator.hpp"
#include "board/indicator_pool.hpp"
#include "board/indicator_renderer.hpp"
#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "engine/game_object.hpp"
#include "services/vibration_service.hpp"
#include "support/frames.hpp"
#include "support/store_scene.hpp"

namespace feedback_test {

using testing_support::kFrame;

// The game scene's stores and board geometry with the board's feedback built from `Design()`.
class FeedbackTest : public testing_support::StoreSceneTest {
 protected:
  FeedbackTest() : StoreSceneTest("feedback-test-device") {}

  void SetUp() override {
    StoreSceneTest::Restart();  // a new run; Restart() here restarts the level
    auto& board = scene->CreateObject("Board");
    // The object is off while GridSize is added, so the cell offset is already set when the
    // component wakes.
    board.SetActive(false);
    board.AddComponent<pinlock::GridSize>().m_offsetCell = {1.5f, 0.0f, 0.0f};
    board.SetActive(true);
    // The two virtual hooks are called from SetUp and not from the constructor, where a derived
    // fixture's overrides would not be reached. Without the build, feedback_ stays empty, so
    // Shown() and StateOf() cannot be used.
    if (BuildsFeedback()) feedback_ = pinlock::BuildBoardFeedback(*scene, Design());
  }

  void AddStores(engine::GameObject& stores) override {
    stores.AddComponent<pinlock::MasterDux>();
    // The service and the fixture share this recorder, which is how PeekTimes() sees the effects
    // the service plays.
    haptics_ = std::make_shared<pinlock::HapticsRecorder>();
    stores.AddComponent<pinlock::VibrationService>(haptics_);
  }

  [[nodiscard]] virtual bool BuildsFeedback() const { return true; }
  [[nodiscard]] virtual pinlock::FeedbackDesign Design() const {
    pinlock::FeedbackDesign design;
    // The size is per cell state: 12 is enough for three lines of four cells that all score the
    // same.
    design.indicators.poolSize = 12;
    return design;
  }

  // Starts a level as the level flow does; all of it is published at the next frame.
  static void StartLevel(std::int32_t lines, std::int32_t cells, pinlock::PinList guess, pinlock::PinList code) {
    using pinlock::PinPlaceReducer;
    pinlock::MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetCode(std::move(code)));
    pinlock::MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetGuess(std::move(guess)));
    pinlock::MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetPinGrid(lines, cells));
  }
  // Steps no frame, so several pins can go into one publication.
  static void Place(std::initializer_list<std::int32_t> ids) {
    for (auto id : ids) pinlock::MasterDux::Dispatch(pinlock::PinPlaceReducer::ActionCreator::Place(id));
  }
  // Hides the base fixture's Restart(), which starts a new run; this one dispatches the level
  // action.
  static void Restart() { pinlock::MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Restart()); }
  static void Skip() { pinlock::MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Skip()); }
  [[nodiscard]] static const pinlock::Grid& Board() { return *pinlock::MasterDux::State()->grid; }

  [[nodiscard]] double Now() const { return world->time().time; }

  // Indicators on show, in the order their holder holds them.
  [[nodiscard]] std::vector<pinlock::Indicator*> Shown() const {
    std::vector<pinlock::Indicator*> out;
    for (engine::Transform* child : feedback_.indicators->transform().children()) {
      auto* indicator = child->gameObject().GetComponent<pinlock::Indicator>();
      // Free indicators are children of the same holder but inactive, so they are left out.
      if (indicator != nullptr && indicator->isActive()) out.push_back(indicator);
    }
    return out;
  }
  // The cell state whose pool holds the indicator.
  [[nodiscard]] pinlock::CellState StateOf(const pinlock::Indicator* indicator) const {
    for (const auto& [state, list] : feedback_.pool->m_dico) {
      if (std::find(list.begin(), list.end(), indicator) != list.end()) return state;
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so a value still has to be
    // returned.
    ADD_FAILURE() << "an indicator from no pool";
    return pinlock::CellState::empty;
  }
  // Covers the effects since the recorder was last cleared, in the order they were recorded.
  [[nodiscard]] std::vector<double> PeekTimes() const {
    std::vector<double> out;
    for (const auto& effect : haptics_->Effects()) {
      if (effect.name == "peek") out.push_back(effect.time);
    }
    return out;
  }

  std::shared_ptr<pinlock::HapticsRecorder> haptics_;
  pinlock::BoardFeedback feedback_;
};

}  // namespace feedback_test
