#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "core/master_state.hpp"
#include "engine/store.hpp"
#include "persistence/da.hpp"

namespace pinlock {

// Level progression: the stored number of the level to play next, and the level starts
// (next, skip, restart) that make a new level version in the puzzle store.
struct LevelReducer {
  // The range of level numbers: what is stored, read or advanced stays inside it.
  static constexpr std::int32_t kFirstLevel = 1;
  static constexpr std::int32_t kLastLevel = std::numeric_limits<std::int32_t>::max();
  [[nodiscard]] static constexpr bool IsLevelNumber(std::int64_t number) noexcept {
    return number >= kFirstLevel && number <= kLastLevel;
  }
  // The level after `number`; the last level is followed by itself.
  [[nodiscard]] static constexpr std::int32_t Next(std::int32_t number) noexcept {
    return number < kFirstLevel ? kFirstLevel : number == kLastLevel ? kLastLevel : number + 1;
  }

  enum class ActionType : std::int32_t {
    saveNextLevel = 0,  // stores n + 1, keeps playing level n
    openNextLevel = 1,  // opens the stored number
    skip = 2,           // stores and opens n + 1
    restart = 3,        // opens n again; storage untouched
    openDaily = 4,      // opens the daily lock of a day over level n; storage untouched
  };

  struct Action : engine::ActionBase {
    explicit Action(ActionType type, std::int32_t dailyDay = Level::kNoDaily) noexcept
        : actionType(type), dailyDay(dailyDay) {}
    ActionType actionType;
    std::int32_t dailyDay;  // openDaily: the day's DailyNumber
  };

  struct ActionCreator {
    [[nodiscard]] static Action SaveNextLevel() { return Action(ActionType::saveNextLevel); }
    [[nodiscard]] static Action OpenNextLevel() { return Action(ActionType::openNextLevel); }
    [[nodiscard]] static Action Skip() { return Action(ActionType::skip); }
    [[nodiscard]] static Action Restart() { return Action(ActionType::restart); }
    [[nodiscard]] static Action OpenDaily(std::int32_t day) { return Action(ActionType::openDaily, day); }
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
  // Read from the store at every call; 1 when nothing valid, or nothing in range, is stored.
  [[nodiscard]] static std::int32_t storageLevelNumber();
  // Stored at once.
  static void StoreLevelNumber(std::int32_t number);
};

}  // namespace pinlock
