/*
 * Starts a run from the user store, so a scene without a UserDB throws here.
 */
#include "core/level.hpp"

#include "core/level_reducer.hpp"

namespace pinlock {

LevelPtr Level::Initial() { return std::make_shared<const Level>(LevelReducer::storageLevelNumber(), 0); }

}  // namespace pinlock
