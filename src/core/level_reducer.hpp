#pragma once

#include <cstdint>
#include <memory>

#include "core/master_state.hpp"
#include "engine/store.hpp"
#include "persistence/da.hpp"

namespace pinlock {

// Level progression: the stored number of the level to play next, and the level starts
// (next, skip, restart) that make a new level version in the puzzle store.
struct LevelReducer {
  enum class ActionType : std::int32_t {
    saveNextLevel = 0,  // stores n + 1, keeps playing level n
    openNextLevel = 1,  // opens the stored number
    skip = 2,           // stores and opens n + 1
    restart = 3,        // opens n again; storage untouched
  };

  struct Action : engine::ActionBase {
    explicit Action(ActionType type) noexcept : actionType(type) {}
    ActionType actionType;
  };

  struct ActionCreator {
    [[nodiscard]] static Action SaveNextLevel() { return Action(ActionType::saveNextLevel); }
    [[nodiscard]] static Action OpenNextLevel() { return Action(ActionType::openNextLevel); }
    [[nodiscard]] static Action Skip() { return Action(ActionType::skip); }
    [[nodiscard]] static Action Restart() { return Action(ActionType::restart); }
  };

  class Reducer final : public engine::Reducer<MasterState, Action> {
   public:
    using engine::Reducer<MasterState, Action>::Reduce;
    // Changes the given state's level and returns the state.
    std::shared_ptr<MasterState> Reduce(std::shared_ptr<MasterState> state, const Action& action) override;
  };

  // "levelNumber" in the user store, default 1. Bound to the scene's user store on first use, and
  // again whenever that store is another one (a new scene, a test).
  [[nodiscard]] static DAInt& DALevelNumber();
  // Read from the store at every call; 1 when nothing valid is stored.
  [[nodiscard]] static std::int32_t storageLevelNumber();
  // Stored at once.
  static void StoreLevelNumber(std::int32_t number);
};

}  // namespace pinlock
