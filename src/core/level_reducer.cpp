#include "core/level_reducer.hpp"

#include <stdexcept>
#include <string>

#include "log/nbl.hpp"
#include "persistence/errors.hpp"
#include "persistence/user_db.hpp"

namespace pinlock {
namespace {

UserDB::Engine& UserStore() {
  UserDB* users = UserDB::Instance();
  if (users == nullptr) throw std::logic_error("the level number is used without a UserDB in the scene");
  return users->db();
}

}  // namespace

DAInt& LevelReducer::DALevelNumber() {
  static std::unique_ptr<DAInt> accessor;
  static const IDocumentDA* boundTo = nullptr;
  UserDB::Engine& db = UserStore();
  // The store's address tells whether the scene has another one. Rebinding destroys the old
  // accessor, so a returned reference must not be kept across a change of store.
  if (!accessor || boundTo != &db) {
    accessor = std::make_unique<DAInt>(db, "levelNumber", kFirstLevel);
    boundTo = &db;
  }
  return *accessor;
}

std::int32_t LevelReducer::storageLevelNumber() {
  DAInt& levelNumber = DALevelNumber();
  try {
    const std::int32_t number = levelNumber.Value();
    // A number out of range is logged and falls through to the default at the end; the stored
    // value is not corrected.
    if (IsLevelNumber(number)) return number;
    // Written by other means than the game; a level below the first has no puzzle of its own.
    if (const Nbl& l = Nbl::Get("LevelReducer"); l.w()) {
      l._w("the stored level number " + std::to_string(number) + " is out of range, starting at level 1");
    }
  } catch (const FormatError& error) {
    // A damaged number must not keep the game from starting; the player goes back to the first level.
    if (const Nbl& l = Nbl::Get("LevelReducer"); l.e()) {
      l._e("the stored level number is unreadable, starting at level 1: " + std::string(error.what()));
    }
  } catch (const CipherError& error) {
    if (const Nbl& l = Nbl::Get("LevelReducer"); l.e()) {
      l._e("the stored level number does not decrypt, starting at level 1: " + std::string(error.what()));
    }
  }
  return levelNumber.defaultVal();
}

void LevelReducer::StoreLevelNumber(std::int32_t number) {
  if (!IsLevelNumber(number)) throw std::out_of_range("level number " + std::to_string(number) + " is out of range");
  DALevelNumber().Set(number);
}

std::shared_ptr<MasterState> LevelReducer::Reducer::Reduce(std::shared_ptr<MasterState> state, const Action& action) {
  const std::int32_t number = state->level->number();
  const std::int32_t version = state->level->version();
  // A daily is played over the level the player is on: nothing that ends it moves the level on.
  const bool daily = state->level->isDaily();
  switch (action.actionType) {
    case ActionType::saveNextLevel:
      if (!daily) StoreLevelNumber(Next(number));
      break;
    case ActionType::openNextLevel:
      state->level = std::make_shared<const Level>(storageLevelNumber(), version + 1);
      break;
    case ActionType::skip:
      if (!daily) StoreLevelNumber(Next(number));
      state->level = std::make_shared<const Level>(daily ? number : Next(number), version + 1);
      break;
    case ActionType::restart:
      state->level = std::make_shared<const Level>(number, version + 1, state->level->dailyDay());
      break;
    case ActionType::openDaily:
      if (action.dailyDay < 0) throw std::out_of_range("a daily lock needs a day");
      state->level = std::make_shared<const Level>(number, version + 1, action.dailyDay);
      break;
  }
  return state;
}

}  // namespace pinlock
