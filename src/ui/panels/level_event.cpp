/*
 * Turns the puzzle store's level number into one of two scene events. Start lets through only
 * numbers that differ from the last one, and Sync picks the event.
 */
#include "ui/panels/level_event.hpp"

#include "core/master_dux.hpp"

namespace pinlock {

void LevelEvent::Start() {
  MasterDux::Stream()
      .Select([](const MasterDux::Published& state) { return state->level->number(); })
      .Filter([this](const std::int32_t& number) { return number != m_lastNumber; })
      .Subscribe([this](const std::int32_t& number) { Sync(number); })
      .AddTo(*this);
}

void LevelEvent::Sync(std::int32_t levelNumber) {
  m_lastNumber = levelNumber;
  if (levelNumber < m_levelNumber) {
    m_onLevelNumberNotReach.Invoke();
  } else {
    m_onLevelNumberReach.Invoke();
  }
}

}  // namespace pinlock
