#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/master_dux.hpp"
#include "design/design_data.hpp"
#include "engine/scene.hpp"
#include "engine/script_targets.hpp"
#include "engine/world.hpp"
#include "game/game_setup.hpp"
#include "persistence/data_folder.hpp"
#include "support/frames.hpp"
#include "support/player_environment.hpp"

namespace play_test {

inline constexpr glm::vec2 kCanvas{720.0f, 1280.0f};

// The whole game in this process, started as the executable starts it, with the save in a fresh
// folder and the fixed 60 Hz clock.
class PlayFixture {
 public:
  explicit PlayFixture(const std::filesystem::path& design = DefaultDesign())
      : PlayFixture(pinlock::LoadDesignData(design)) {}
  explicit PlayFixture(pinlock::DesignData design)
      : design_(std::make_shared<const pinlock::DesignData>(std::move(design))) {
    StartAgain();
  }
  ~PlayFixture() { world_.reset(); }
  PlayFixture(const PlayFixture&) = delete;
  PlayFixture& operator=(const PlayFixture&) = delete;

  static std::filesystem::path DefaultDesign() {
    return std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "design.json";
  }

  // The shipped design without the guided first level, for runs that play level 1 freely.
  static pinlock::DesignData WithoutTutorial() {
    pinlock::DesignData design = pinlock::LoadDesignData(DefaultDesign());
    design.tutorial = {};
    return design;
  }

  // The game quit and started again on the same data folder, as a player reopening it.
  void StartAgain() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    pinlock::BuildStartScene(*world_, design_);
  }

  [[nodiscard]] engine::World& world() const { return *world_; }
  [[nodiscard]] const pinlock::DesignData& design() const { return *design_; }
  [[nodiscard]] std::int64_t Frame() const { return world_->time().frameCount; }
  [[nodiscard]] const std::filesystem::path& dataFolder() const { return player_.dataFolder(); }
  void Step(int frames = 1) { testing_support::StepFrames(*world_, frames); }

  // Steps until `done` holds after a frame; false when it has not within `limit` frames.
  bool StepUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      Step();
      if (done()) return true;
    }
    return false;
  }

  // Until the game scene is in and the stored level is on the board.
  bool WaitForLevel() {
    return StepUntil([this] {
      return world_->FindScene("Game") != nullptr && world_->FindScene("Loading") == nullptr &&
             pinlock::MasterDux::Instance() != nullptr && pinlock::MasterDux::State()->grid->version() >= 1;
    });
  }

  // A touch on offered pin k where the camera shows it, delivered at the next frame: the same way a
  // play script's "touch-pin k" goes.
  void TouchPin(int k) {
    const auto resolved = engine::ScriptTargets::Resolve(*world_, "pin", std::to_string(k), kCanvas);
    ASSERT_TRUE(resolved.point.has_value()) << resolved.error;
    world_->input().PushTouchStart({*resolved.point, 0});
  }

 private:
  testing_support::PlayerEnvironment player_{"play-test-device"};
  std::shared_ptr<const pinlock::DesignData> design_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace play_test
